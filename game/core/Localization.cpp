/*
 * Holds one shared pool of translations, picks one of its dictionaries for the device and looks
 * keys up in it. A pool passes the field reader and CheckPool before Parse or Read returns it.
 * InstallPool has to run before a component's Awake, because Awake takes the installed pool and a
 * live component does not look for a newer one. ChooseLanguage then turns a language code into
 * languageIndex, which GetTranslation uses for its scan. The installed pool and the live instance
 * are statics shared by all components.
 */
#include "game/core/Localization.h"

#include <map>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"

namespace game {

namespace {

// A static inside a function is built on first use, so a call made during another file's static
// initialisation still finds it ready.
std::shared_ptr<const LocalizationPool>& InstalledPool() {
    static std::shared_ptr<const LocalizationPool> pool;
    return pool;
}

engine::Ref<Localization>& Instance() {
    static engine::Ref<Localization> instance;
    return instance;
}

// What the field reader cannot see: empty codes or keys, and a code or key given twice, whose
// second copy could never be read.
void CheckPool(const LocalizationPool& pool, const std::string& displayName) {
    const engine::JsonPath languagesPath = engine::JsonPath() / "languages";
    // Maps each code to the index where it was first seen. On a duplicate, emplace keeps the first
    // entry and returns it, so the error can name both places: "FR" at 1 and again at 3 is
    // reported at index 3 and points back to 1.
    std::map<std::string, size_t> codes;
    for (size_t i = 0; i < pool.languages.size(); ++i) {
        const LanguageDictionary& dictionary = pool.languages[i];
        const engine::JsonPath path = languagesPath / i;
        if (dictionary.code.empty()) throw engine::DataError(displayName, path / "code", "a language needs a code");
        if (const auto [first, isNew] = codes.emplace(dictionary.code, i); !isNew) {
            throw engine::DataError(displayName, path / "code",
                                    "language '" + engine::Excerpt(dictionary.code) + "' is already at " +
                                        (languagesPath / first->second).String());
        }
        // The map is new for each dictionary, so two languages may share a key. Its views borrow
        // the strings inside the pool, which stays unchanged while they are in use.
        std::map<std::string_view, size_t> keys;
        for (size_t j = 0; j < dictionary.entries.size(); ++j) {
            const std::string& key = dictionary.entries[j].key;
            const engine::JsonPath entryPath = path / "entries" / j;
            if (key.empty()) throw engine::DataError(displayName, entryPath / "key", "an entry needs a key");
            if (const auto [first, isNew] = keys.emplace(key, j); !isNew) {
                throw engine::DataError(
                    displayName, entryPath / "key",
                    "key '" + engine::Excerpt(key) + "' is already at " + (path / "entries" / first->second).String());
            }
        }
    }
}

LocalizationPool PoolFromJson(const nlohmann::json& json, const std::string& displayName) {
    // Tested before the field reader runs, so a wrong top-level shape gets a message that shows
    // the expected form.
    if (!json.is_object() || !json.contains("languages")) {
        throw engine::DataError(displayName, engine::JsonPath(), "the pool is an object {\"languages\": [...]}");
    }
    LocalizationPool pool;
    engine::JsonFieldReader::Read(pool, json, engine::JsonPath(), {displayName});
    CheckPool(pool, displayName);
    return pool;
}

}  // namespace

// --- The pool ---

LocalizationPool LocalizationPool::Parse(const std::string& text, const std::string& displayName) {
    return PoolFromJson(engine::ParseJsonText(text, displayName), displayName);
}

LocalizationPool LocalizationPool::Read(const std::filesystem::path& file) {
    const std::string displayName = file.generic_string();
    return PoolFromJson(engine::ReadJsonFile(file, displayName), displayName);
}

// --- The component ---

void Localization::InstallPool(std::shared_ptr<const LocalizationPool> pool) {
    InstalledPool() = std::move(pool);
}

Localization* Localization::instance() {
    return Instance().Get();
}

// A second copy destroys its whole object and returns before it registers or chooses a language.
void Localization::Awake() {
    if (Localization* existing = instance(); existing && existing != this) {
        GetScene()->Destroy(GetSceneObject());
        return;
    }
    Instance() = this;
    // A pool already set on the component wins over the installed one. Shared ownership keeps it
    // alive if another pool is installed later.
    if (!actualPool) actualPool = InstalledPool();
    ChooseLanguage();
}

void Localization::OnDestroy() {
    // The check matters when a rejected second copy is destroyed: without it, that copy would
    // unregister the survivor.
    if (instance() == this) Instance() = nullptr;
}

// The code returned may have no dictionary in the pool; ChooseLanguage tests that.
std::string Localization::CodeOfLanguage(engine::SystemLanguage systemLanguage) {
    using engine::SystemLanguage;
    switch (systemLanguage) {
        case SystemLanguage::Arabic:
            return "AR";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "ZH-CN";
        case SystemLanguage::ChineseTraditional:
            return "ZH-TW";
        case SystemLanguage::French:
            return "FR";
        case SystemLanguage::German:
            return "DE";
        case SystemLanguage::Hebrew:
            return "HE";
        case SystemLanguage::Indonesian:
            return "ID";
        case SystemLanguage::Italian:
            return "IT";
        case SystemLanguage::Japanese:
            return "JA";
        case SystemLanguage::Korean:
            return "KO";
        case SystemLanguage::Portuguese:
            return "PT";
        case SystemLanguage::Russian:
            return "RU";
        case SystemLanguage::Spanish:
            return "ES";
        case SystemLanguage::Thai:
            return "TH";
        default:
            return std::string(c_EnglishCode);
    }
}

// Needs a non-null actualPool. Codes are compared exactly, case included, and the index counts
// dictionaries not included too, so it can be used directly on the pool's list.
int Localization::FindIncluded(std::string_view code) const {
    for (size_t i = 0; i < actualPool->languages.size(); ++i) {
        const LanguageDictionary& dictionary = actualPool->languages[i];
        if (dictionary.included && dictionary.code == code) return static_cast<int>(i);
    }
    return -1;
}

void Localization::ChooseLanguage() {
    const bool isForced = engine::BuildInfo::c_IsDebugBuild && !forcedLanguage.empty();
    language = isForced ? forcedLanguage : CodeOfLanguage(engine::DeviceInfo::GetSystemLanguage());
    // Cleared before the early return below, so a failed choice never leaves an index from an
    // earlier one.
    languageIndex = -1;
    if (!actualPool) {
        engine::Log::Error("NO LOCALIZATION POOL FOUND");
        return;
    }
    languageIndex = FindIncluded(language);
    if (languageIndex >= 0) return;
    // The code is replaced along with the index, so both name the same dictionary. With a Thai
    // device and "TH" not included, language goes from "TH" to "EN". A forced code that is not
    // found ends up here too.
    language = std::string(c_EnglishCode);
    languageIndex = FindIncluded(language);
    if (languageIndex < 0) engine::Log::Error("ENGLISH NOT FOUND IN THE LOCALIZATION POOL");
}

std::string Localization::Translate(std::string_view key) {
    Localization* localization = instance();
    return localization ? localization->GetTranslation(key) : std::string(key);
}

std::string Localization::GetTranslation(std::string_view key) {
    if (languageIndex < 0) ChooseLanguage();
    // Nothing to look in; the choice has said why.
    if (languageIndex < 0) return "";
    for (const LocalizedText& entry : actualPool->languages[static_cast<size_t>(languageIndex)].entries) {
        // An entry whose text is empty returns "" without the warning, which is kept for missing
        // keys.
        if (entry.key == key) return entry.text;
    }
    engine::Log::Warning("Key " + std::string(key) + " NOT founded");
    return "";
}

}  // namespace game
