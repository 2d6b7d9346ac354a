// Script commands of the sound: the two options and what the runner's recording device played.
//   sound on|off          the sound option (OPTION_SOUND); also before launch
//   music on|off          the music option (OPTION_MUSIC); also before launch
//   query: sounds         what was played since launch, one "SECONDS NAME" line each, in order
//                         ("none" when nothing was), seconds from the start of the launch
//   query: sounds count NAME   how many times NAME was played since launch
//   query: music          playing or stopped

#include <cstdio>
#include <sstream>

#include "app/script/ScenarioRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/Store.h"
#include "game/core/SaveManager.h"

namespace app {

namespace {

engine::RecordingAudioDevice& Recording() {
    auto* recording = dynamic_cast<engine::RecordingAudioDevice*>(&engine::AudioDevice::Get());
    if (!recording) throw ScriptError("the sound is not being recorded");
    return *recording;
}

bool ReadSwitch(const ScriptCommands::Arguments& w, const char* usage) {
    if (w.size() == 2 && (w[1] == "on" || w[1] == "off")) return w[1] == "on";
    throw ScriptError(std::string("usage: ") + usage);
}

void SetOption(std::string_view key, bool isOn) {
    engine::Store& store = engine::Store::Get();
    store.SetInt(key, isOn ? 1 : 0);
    // Set before a launch, the option must be on disk for the launch to find.
    store.Flush();
}

}  // namespace

void RegisterSoundCommands(ScriptCommands& commands) {
    // The device's clock when the last launch began: `sounds` counts from there.
    auto launchTime = std::make_shared<double>(0.0);
    commands.onLaunch.Add([launchTime] {
        engine::RecordingAudioDevice& recording = Recording();
        recording.ClearPlayed();
        *launchTime = recording.GetTime();
    });
    commands.AddVerb("sound", "sound on|off: the sound option; also before launch",
                     [](const ScriptCommands::Arguments& w) {
                         SetOption(game::SaveManager::c_SoundKey, ReadSwitch(w, "sound on|off"));
                     });
    commands.AddVerb("music", "music on|off: the music option; also before launch",
                     [](const ScriptCommands::Arguments& w) {
                         SetOption(game::SaveManager::c_MusicKey, ReadSwitch(w, "music on|off"));
                     });
    commands.AddQuery("sounds", "sounds | sounds count NAME: what was played since launch, or how often NAME was",
                      [launchTime](const ScriptCommands::Arguments& q) {
                          const engine::RecordingAudioDevice& recording = Recording();
                          if (q.size() == 3 && q[1] == "count") return std::to_string(recording.CountPlayed(q[2]));
                          NeedArguments(q, 0, "sounds | sounds count NAME");
                          std::ostringstream lines;
                          for (const engine::RecordingAudioDevice::Played& played : recording.GetPlayed()) {
                              char seconds[32];
                              std::snprintf(seconds, sizeof seconds, "%.3f", played.timeSeconds - *launchTime);
                              lines << (lines.tellp() > 0 ? "\n" : "") << seconds << ' ' << played.name;
                          }
                          return lines.tellp() > 0 ? lines.str() : std::string("none");
                      });
    commands.AddQuery("music", "music: playing or stopped", [](const ScriptCommands::Arguments& q) {
        NeedArguments(q, 0, "music");
        return std::string(Recording().IsMusicPlaying() ? "playing" : "stopped");
    });
}

}  // namespace app
