#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "game/core/Constants.h"
#include "game/core/Localization.h"
#include "game/core/SaveManager.h"

namespace {

using game::LocalizationPool;

// --- Reading ---

TEST(LocalizationPoolTest, ReadsDictionariesInTheirOrder) {
    // The FR dictionary leaves out "included" to show that the field is optional and that its
    // absence means not offered.
    const LocalizationPool pool = LocalizationPool::Parse(
        R"({"languages": [{"code": "EN", "included": true, "entries": [{"key": "A", "text": "a"}, {"key": "B", "text": "b"}]},
                          {"code": "FR", "entries": []}]})",
        "pool.json");
    ASSERT_EQ(pool.languages.size(), 2u);
    EXPECT_EQ(pool.languages[0].code, "EN");
    EXPECT_TRUE(pool.languages[0].included);
    ASSERT_EQ(pool.languages[0].entries.size(), 2u);
    EXPECT_EQ(pool.languages[0].entries[1].key, "B");
    EXPECT_EQ(pool.languages[0].entries[1].text, "b");
    EXPECT_FALSE(pool.languages[1].included) << "a dictionary is offered only when it says so";
}

// Each message starts with the file name, then gives a line and column for broken JSON or a path
// to the value for a wrong shape. Indexes in the path count from zero, so /languages/1 is the
// second language.
TEST(LocalizationPoolTest, BadPoolsNameTheFileAndTheValueToFix) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In the first case the bracket opens at column 15 and the stray brace stands at column 16,
    // which is the position reported. The misspelled "entires" must be refused: if unknown fields
    // were ignored, a typing slip would silently leave a language without texts.
    const Case cases[] = {
        {R"({"languages": [}})", "pool.json: line 1, column 16: malformed JSON"},
        {R"([])", "pool.json: /: the pool is an object {\"languages\": [...]}"},
        {R"({"language": []})", "pool.json: /: the pool is an object"},
        {R"({"languages": [{"code": "EN", "included": "yes"}]})", "pool.json: /languages/0/included: "},
        {R"({"languages": [{"code": "EN", "entires": []}]})", "pool.json: /languages/0/entires: "},
        {R"({"languages": [{"included": true}]})", "pool.json: /languages/0/code: a language needs a code"},
        {R"({"languages": [{"code": "EN"}, {"code": "EN"}]})",
         "pool.json: /languages/1/code: language 'EN' is already at /languages/0"},
        {R"({"languages": [{"code": "EN", "entries": [{"text": "a"}]}]})",
         "pool.json: /languages/0/entries/0/key: an entry needs a key"},
        {R"({"languages": [{"code": "EN", "entries": [{"key": "A", "text": "a"}, {"key": "A", "text": "b"}]}]})",
         "pool.json: /languages/0/entries/1/key: key 'A' is already at /languages/0/entries/0"},
    };
    for (const Case& c : cases) {
        // Parsing has to throw. Reaching the line after it is itself a failure, recorded without
        // stopping, so the remaining cases still run.
        try {
            LocalizationPool::Parse(c.json, "pool.json");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::DataError& error) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // expected text may therefore end before the details that follow it.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    // A missing file raises the same error type as bad content, so a caller needs one handler for
    // both.
    EXPECT_THROW(LocalizationPool::Read(std::filesystem::temp_directory_path() / "no-such-pool.json"),
                 engine::DataError);
}

// --- The pool the game ships ---
//
// Every key the game looks up must be in every language offered, because nothing falls back to
// English for a single key. The keys are found where they are used:
//   - code: a literal passed to Translate("...") or GetTranslation("..."), or a constant named
//     ...TextKey = "...";
//   - data: every "m_Title", "m_Description" and "m_Caption" of a record (data/records,
//     data/resources), the fields by which records name their texts, and every "m_TextKey" of a LocalizedLabel in the
//     scenes and templates;
//   - keys the code builds: "Room_Name_0" + (room index + 1), for every room there can be;
//   - keys of screens whose code comes later, listed below until their lookups exist.

const std::filesystem::path kDataDir = CINEMA_DATA_DIR;
// The source folder is found as a sibling of the data folder: for root/data this is root/game.
// CINEMA_DATA_DIR must not end in a slash, because parent_path would then only strip the slash.
const std::filesystem::path kSourceDir = std::filesystem::path(CINEMA_DATA_DIR).parent_path() / "game";

constexpr const char* kKeysOfLaterScreens[] = {
    "Tuto_Prestige_01",    "Tuto_Prestige_02", "Tuto_Prestige_03", "Room_Construct",
    "Room_InConstruction", "General_Unlock",   "Upgrade_Speed",    "Bonus_VIP_03",
};

using KeyUses = std::map<std::string, std::string>;  // key → where it was first found

// Binary mode keeps the bytes as stored, so UTF-8 text and line ends pass through unchanged on
// each platform. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void ScanSource(KeyUses& uses) {
    const std::regex lookup(R"re(Translat(?:e|ion)\s*\(\s*"([^"\\]+)"\s*\))re");
    const std::regex constant(R"re(\w*TextKey\w*\s*=\s*"([^"\\]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        const std::string text = ReadText(entry.path());
        for (const std::regex* pattern : {&lookup, &constant}) {
            for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator();
                 ++it) {
                uses.emplace((*it)[1].str(), entry.path().lexically_relative(kSourceDir.parent_path()).string());
            }
        }
    }
}

// `fields` name the texts of the files scanned: records name them by title and description, while
// scenes and templates use those names for references to labels.
void CollectKeys(const nlohmann::json& json, const std::string& file, std::initializer_list<std::string_view> fields,
                 KeyUses& uses) {
    if (json.is_object()) {
        for (const auto& [field, value] : json.items()) {
            if (value.is_string() && std::find(fields.begin(), fields.end(), field) != fields.end()) {
                uses.emplace(value.get<std::string>(), file);
            }
            CollectKeys(value, file, fields, uses);
        }
    } else if (json.is_array()) {
        for (const nlohmann::json& element : json) CollectKeys(element, file, fields, uses);
    }
}

void ScanRecords(KeyUses& uses) {
    for (const char* folder : {"records", "resources", "scenes", "templates"}) {
        if (!std::filesystem::exists(kDataDir / folder)) continue;
        const bool isRecords = std::string_view(folder) == "records" || std::string_view(folder) == "resources";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataDir / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string file = entry.path().lexically_relative(kDataDir).string();
            const nlohmann::json json = nlohmann::json::parse(ReadText(entry.path()));
            if (isRecords) {
                CollectKeys(json, file, {"m_Title", "m_Description", "m_Caption"}, uses);
            } else {
                CollectKeys(json, file, {"m_TextKey"}, uses);
            }
        }
    }
}

// The order of the steps decides only which place is named in a failure, because the first one
// stored for a key stays. The set of keys is the same in any order.
KeyUses KeysTheGameUses() {
    KeyUses uses;
    ScanSource(uses);
    ScanRecords(uses);
    // One more room per prestige level above the first.
    const int maxRooms =
        game::Constants::CinemaRoom::c_CinemaRoomBaseCount + game::SaveManager().GetPrestigeCount() - 1;
    // The zero belongs to the fixed prefix and is not padding: room 1 gives Room_Name_01 and room
    // 10 would give Room_Name_010. With a prestige count of 5, four rooms come on top of the base
    // count, since the first level adds none.
    for (int room = 1; room <= maxRooms; ++room) uses.emplace("Room_Name_0" + std::to_string(room), "room names");
    for (const char* key : kKeysOfLaterScreens) uses.emplace(key, "screens to come");
    return uses;
}

TEST(LocalizationPoolTest, EveryKeyTheGameUsesIsInEveryOfferedLanguage) {
    const LocalizationPool pool = LocalizationPool::Read(kDataDir / "localization.json");
    const KeyUses uses = KeysTheGameUses();
    // Guards against a scan that silently finds nothing, for example after a folder moved. The
    // loops below would then have little to check and the test would pass for the wrong reason.
    ASSERT_TRUE(uses.count("PRESTIGE_TITLE_0")) << "the record scan found no prestige titles";

    int offered = 0;
    for (const game::LanguageDictionary& dictionary : pool.languages) {
        if (!dictionary.included) continue;
        ++offered;
        // Indexed once per language, so each used key costs one map lookup instead of a walk
        // through all entries.
        std::map<std::string, std::string> texts;
        for (const game::LocalizedText& entry : dictionary.entries) texts.emplace(entry.key, entry.text);
        for (const auto& [key, site] : uses) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                // Failures are recorded without leaving the loop, so one run lists all the gaps in
                // all offered languages, each with a place where the key is used.
                ADD_FAILURE() << dictionary.code << " lacks " << key << " (used in " << site << ")";
            } else {
                EXPECT_FALSE(found->second.empty()) << dictionary.code << " has an empty text for " << key;
            }
        }
    }
    // If no dictionary were included, the loop above would check nothing; this count makes that
    // case fail.
    EXPECT_GE(offered, 2) << "English and at least one more language are offered";
}

// A key that one offered language has and another lacks reads as "" for some players.
TEST(LocalizationPoolTest, OfferedLanguagesHoldTheSameKeys) {
    const LocalizationPool pool = LocalizationPool::Read(kDataDir / "localization.json");
    std::map<std::string, std::set<std::string>> keysByCode;
    for (const game::LanguageDictionary& dictionary : pool.languages) {
        if (!dictionary.included) continue;
        for (const game::LocalizedText& entry : dictionary.entries) keysByCode[dictionary.code].insert(entry.key);
    }
    // Has to stop the test here: the loops below read keysByCode["EN"], and on a map without that
    // key operator[] would insert an empty set while the map is being walked.
    ASSERT_TRUE(keysByCode.count("EN"));
    for (const auto& [code, keys] : keysByCode) {
        // Two one-way checks together mean equal sets, and they name the language that lacks the
        // key. Comparing the sets directly would only say that they differ.
        for (const std::string& key : keysByCode["EN"]) EXPECT_TRUE(keys.count(key)) << code << " lacks " << key;
        for (const std::string& key : keys) EXPECT_TRUE(keysByCode["EN"].count(key)) << "EN lacks " << key;
    }
}

}  // namespace
