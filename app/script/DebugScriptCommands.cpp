// Script commands of the debug options, the device and the local notifications. The `debug` verbs
// set an option through the game's page of the debug console (DebugOptions), as the console does.
//   debug people N               passengers per car (refused below 1 or above 100, as the option)
//   debug timescale X            the game's speed (refused below 0)
//   debug notimer on|off         room constructions count as finished at their next refresh
//   debug removeui on|off        the main menu, the bonus menu and the stackable entry hidden
//   debug gold                   adds 100,000,000
//   debug reset                  deletes every key of the save (a backup kept) and reloads, then runs
//                                the new scene's first frame
//   debug console open|close     the console over the game, as its key opens it (screenshots show it)
//   ram MB                       the launches that follow run on a device with that much memory
//   notifications open           the next return to the game comes from a tapped notification
//   queries: debug people|timescale|notimer|removeui|console   the option as the console reads it
//            quality [level]        the quality profile chosen at launch, or the engine's level
//            notifications          how many times the pending notifications were cleared since launch
#include <memory>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/DebugConsole.h"
#include "game/core/QualitySwitcher.h"
#include "game/interface/DebugOptions.h"
#include "game/services/LocalNotifications.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

constexpr const char* kDebugUsage =
    "debug people N|timescale X|notimer on|off|removeui on|off|gold|reset|console open|close";
constexpr const char* kDebugQueryUsage = "debug people|timescale|notimer|removeui|console";

bool ReadOnOff(const Arguments& w) {
    if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) throw ScriptError(std::string("usage: ") + kDebugUsage);
    return w[2] == "on";
}

const char* OnOff(bool isOn) {
    return isOn ? "on" : "off";
}

void RunDebugVerb(ScriptCommands& commands, const Arguments& w) {
    if (w.size() < 2) throw ScriptError(std::string("usage: ") + kDebugUsage);
    const std::string& option = w[1];
    if (option == "console") {
        if (w.size() != 3 || (w[2] != "open" && w[2] != "close"))
            throw ScriptError(std::string("usage: ") + kDebugUsage);
        engine::DebugConsole::SetOpen(w[2] == "open");
        return;
    }
    commands.NeedLaunch("debug");
    game::DebugOptions& options = game::DebugOptions::Current();
    if (option == "people" && w.size() == 3) {
        options.SetAmountOfPeopleByCar(ReadInt(w[2], "the people per car"));
    } else if (option == "timescale" && w.size() == 3) {
        options.SetSpeedTimeScale(static_cast<float>(ReadNumber(w[2], "the time scale")));
    } else if (option == "notimer") {
        options.SetNoTimer(ReadOnOff(w));
    } else if (option == "removeui") {
        options.SetRemoveUI(ReadOnOff(w));
    } else if (option == "gold" && w.size() == 2) {
        options.AddGold();
    } else if (option == "reset" && w.size() == 2) {
        options.Reset();
        // The reload happened at once, outside a frame: the new scene starts in the next one.
        commands.runFrames(1);
    } else {
        throw ScriptError(std::string("usage: ") + kDebugUsage);
    }
}

std::string AskDebug(const ScriptCommands& commands, const Arguments& q) {
    NeedArguments(q, 1, kDebugQueryUsage);
    if (q[1] == "console") return engine::DebugConsole::IsOpen() ? "open" : "closed";
    commands.NeedLaunch("debug");
    const game::DebugOptions& options = game::DebugOptions::Current();
    if (q[1] == "people") return std::to_string(options.GetAmountOfPeopleByCar());
    if (q[1] == "timescale") return engine::Culture::FormatGeneral(options.GetSpeedTimeScale());
    if (q[1] == "notimer") return OnOff(options.GetNoTimer());
    if (q[1] == "removeui") return OnOff(options.GetRemoveUI());
    throw ScriptError(std::string("usage: ") + kDebugQueryUsage);
}

}  // namespace

void RegisterDebugCommands(ScriptCommands& commands) {
    commands.AddVerb("debug", std::string(kDebugUsage) + ": sets a debug option as the debug console does",
                     [&commands](const Arguments& w) { RunDebugVerb(commands, w); });
    commands.AddQuery("debug", std::string(kDebugQueryUsage) + ": a debug option as the console reads it",
                      [&commands](const Arguments& q) { return AskDebug(commands, q); });
    commands.AddVerb("ram", "ram MB: the launches that follow run on a device with that much memory",
                     [](const Arguments& w) {
                         NeedArguments(w, 1, "ram MB");
                         const int64_t megabytes = ReadCount(w[1], "the memory in MB");
                         if (megabytes < 1) throw ScriptError("the memory in MB must be 1 or more");
                         engine::DeviceInfo::SetMemory(static_cast<int>(megabytes), 0);
                     });
    commands.AddQuery("quality", "quality [level]: the quality profile chosen at launch, or the engine's level",
                      [&commands](const Arguments& q) {
                          if (q.size() == 2 && q[1] == "level")
                              return std::to_string(engine::QualitySettings::GetQualityLevel());
                          NeedArguments(q, 0, "quality [level]");
                          commands.NeedLaunch("quality");
                          const game::QualitySwitcher* switcher = game::QualitySwitcher::Instance();
                          if (!switcher) throw ScriptError("quality: no quality switcher was launched");
                          return std::string(game::DeviceQualityName(switcher->GetDeviceQuality()));
                      });
    commands.AddVerb("notifications", "notifications open: the next return comes from a tapped notification",
                     [](const Arguments& w) {
                         if (w.size() != 2 || w[1] != "open") throw ScriptError("usage: notifications open");
                         game::LocalNotifications::OpenFromNotification();
                     });
    // The stand-in counts for the process; a script counts from its launch.
    auto clearsBeforeLaunch = std::make_shared<int>(0);
    commands.onLaunch.Add([clearsBeforeLaunch] { *clearsBeforeLaunch = game::LocalNotifications::GetClearCount(); });
    commands.AddQuery("notifications", "notifications: how many times the pending ones were cleared since launch",
                      [clearsBeforeLaunch](const Arguments& q) {
                          NeedArguments(q, 0, "notifications");
                          return std::to_string(game::LocalNotifications::GetClearCount() - *clearsBeforeLaunch);
                      });
}

}  // namespace app
