// The translated texts of the interface. The pool (data/localization.json, read and checked at
// boot) holds one dictionary per language; the component picks the language from the device's when
// it is created and answers every panel's and speech's lookups. It lives in the launch scene on an
// object that survives scene loads; a second copy (the launch scene loaded again) removes its own
// object, so there is always one, reachable through instance().
//
// There is no fallback per key: a key missing from the language in use reads as "" and a log line,
// so a gap in a translation shows instead of hiding behind English.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DeviceInfo.h"

namespace game {

// --- The pool ---
//   {"languages": [{"code": "EN", "included": true,
//                   "entries": [{"key": "Upgrade_Full", "text": "MAX"}, ...]}, ...]}
// A dictionary not marked included is never chosen (a translation in progress). Codes and keys are
// non-empty and appear once (per pool and per dictionary), so no entry can hide behind another.

struct LocalizedText {
    std::string key;
    std::string text;
    void Reflect(engine::Reflector& r) {
        r.Field("key", key);
        r.Field("text", text);
    }
};

struct LanguageDictionary {
    std::string code;  // "EN", "FR", "ZH-TW"...
    bool included = false;
    std::vector<LocalizedText> entries;
    void Reflect(engine::Reflector& r) {
        r.Field("code", code);
        r.Field("included", included);
        r.Field("entries", entries);
    }
};

struct LocalizationPool {
    std::vector<LanguageDictionary> languages;
    void Reflect(engine::Reflector& r) { r.Field("languages", languages); }

    // Throw engine::DataError naming the file and the JSON path of the first fault.
    static LocalizationPool Read(const std::filesystem::path& file);
    static LocalizationPool Parse(const std::string& text, const std::string& displayName);
};

// --- The component ---

class Localization : public engine::Component {
    ENGINE_COMPONENT(Localization)
public:
    static constexpr std::string_view c_EnglishCode = "EN";

    // The pool every Localization created from now on reads (the boot installs the data file's).
    static void InstallPool(std::shared_ptr<const LocalizationPool> pool);
    // The one live Localization, or nullptr.
    static Localization* instance();

    void Reflect(engine::Reflector& r) override { r.Field("forcedLanguage", forcedLanguage); }
    void Awake() override;
    void OnDestroy() override;

    // The text of `key` in the language in use; "" and "Key <key> NOT founded" in the log when that
    // dictionary lacks it. Chooses the language again first while none is found, and then answers ""
    // if there is still none (the choice has logged why).
    std::string GetTranslation(std::string_view key);
    // The text of `key` as every caller shows it: the live localisation's translation, or the key
    // itself in a scene without one (a tool's), which at least says what is missing.
    static std::string Translate(std::string_view key);
    // Chooses `language` and `languageIndex`: the forced language in a debug build, else the
    // device's, else English. Logs why when not even English can be found.
    void ChooseLanguage();

    // The pool's code for a device language: "FR", "ZH-CN", "ZH-TW"... and "EN" for the rest.
    static std::string CodeOfLanguage(engine::SystemLanguage language);

    std::string language;        // code of the language in use
    int languageIndex = -1;      // its dictionary in the pool; -1 until one is found
    std::string forcedLanguage;  // a code to use instead of the device's, in debug builds only
    std::shared_ptr<const LocalizationPool> actualPool;

private:
    int FindIncluded(std::string_view code) const;
};

}  // namespace game
