// Script commands of number formatting and localisation.
//   lang CODE          before launch: the device's language for the launches that follow, as
//                      --lang gives it ("FR", "zh-TW", "de"); the game picks its own from it
//   query: format X    the short number format of X
//   query: translate KEY   the text of KEY in the language in use ("" when missing, with a log line)
//   query: lang        the code of the language in use ("EN", "FR"...)
#include <memory>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/DeviceInfo.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Localization.h"

namespace app {

namespace {

// A script's `lang` is its own: the device's language goes back to what it was when the runner's
// commands go, so that one script never sets the language of the next.
class DeviceLanguageRestorer {
public:
    DeviceLanguageRestorer() : m_Previous(engine::DeviceInfo::GetLocale()) {}
    ~DeviceLanguageRestorer() { engine::DeviceInfo::SetLocale(m_Previous); }
    DeviceLanguageRestorer(const DeviceLanguageRestorer&) = delete;
    DeviceLanguageRestorer& operator=(const DeviceLanguageRestorer&) = delete;

private:
    std::string m_Previous;
};

game::Localization& RunningLocalization(const ScriptCommands& commands, const char* query) {
    if (!commands.isLaunched()) throw ScriptError(std::string(query) + ": the game is not launched yet");
    game::Localization* localization = game::Localization::instance();
    if (!localization) throw ScriptError(std::string(query) + ": the launched scenes hold no Localization");
    return *localization;
}

}  // namespace

void RegisterFormatCommands(ScriptCommands& commands) {
    // Held by the verb, so it lives exactly as long as the runner's commands.
    auto restorer = std::make_shared<DeviceLanguageRestorer>();
    commands.AddVerb("lang", "lang CODE: before launch, the device's language for the launches that follow",
                     [&commands, restorer](const ScriptCommands::Arguments& w) {
                         NeedArguments(w, 1, "lang CODE");
                         if (commands.isLaunched())
                             throw ScriptError("lang: the language is chosen at launch; give it before launch");
                         if (!engine::DeviceInfo::IsLocaleTag(w[1])) {
                             throw ScriptError("lang needs a language code such as FR or ZH-TW, not '" + w[1] + "'");
                         }
                         engine::DeviceInfo::SetLocale(w[1]);
                     });
    commands.AddQuery("format", "format X: the short number format of X", [](const ScriptCommands::Arguments& q) {
        NeedArguments(q, 1, "format X");
        return game::ExtensionInt::Format(ReadNumber(q[1], "the number to format"));
    });
    commands.AddQuery("translate", "translate KEY: the text of KEY in the language in use",
                      [&commands](const ScriptCommands::Arguments& q) {
                          NeedArguments(q, 1, "translate KEY");
                          return RunningLocalization(commands, "translate").GetTranslation(q[1]);
                      });
    commands.AddQuery("lang", "lang: the code of the language in use", [&commands](const ScriptCommands::Arguments& q) {
        NeedArguments(q, 0, "lang");
        return RunningLocalization(commands, "lang").language;
    });
}

}  // namespace app
