// Values that would hang the game, overflow a count or turn into infinity are refused when the scene
// is read, with the file and the JSON path of the value, whatever component holds them.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataError.h"
#include "game/DataSceneFixture.h"

namespace {

// Each check writes JSON into the fixture's throwaway data folder and loads it through the game's
// own registries, so the refusal comes from the loader that reads authored data, not from a copy
// of its rules.
class AuthoredLimitsTest : public testsupport::DataSceneFixture {
protected:
    // Reduces a load to one string: the DataError's text, or "accepted" when nothing was thrown.
    // "accepted" contains none of the expected messages, so a value that slips through fails in
    // the caller's search. An exception of another type is not caught and fails the test.
    std::string ErrorOf(const std::string& object) {
        try {
            // The object becomes the sole element of the array, which is why the expected paths
            // start with /objects/0.
            LoadObjects(R"({"objects": [)" + object + "]}");
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "accepted";
    }
};

TEST_F(AuthoredLimitsTest, HostileValuesAreRefusedAtLoadWithTheirPath) {
    struct Case {
        std::string object;
        std::string where;
    };
    // The integers fit in 32 bits, so it is the range that refuses them. 1e39 is above the largest
    // float, about 3.4e38, and is refused for that.
    const Case cases[] = {
        {R"({"components": [{"type": "SaveManager", "m_PrestigeCount": -2147483648}]})",
         "/objects/0/components/0/m_PrestigeCount: -2147483648 is out of range (allowed: 1 to 1000)"},
        {R"({"components": [{"type": "ParticleSystem", "m_Loop": true, "m_DurationSeconds": 1e-10}]})",
         "/objects/0/components/0/m_DurationSeconds: 1E-10 is out of range (allowed: 0.05 to 3600)"},
        {R"({"components": [{"type": "ParticleSystem", "m_Loop": true, "m_BurstCount": 2147483647}]})",
         "/objects/0/components/0/m_BurstCount: 2147483647 is out of range (allowed: 0 to 1000)"},
        {R"({"components": [{"type": "NodeAnchor", "m_Counts": [{"m_Count": 2, "m_Weight": 2147483647}]}]})",
         "/objects/0/components/0/m_Counts/0/m_Weight: 2147483647 is out of range (allowed: 0 to 10000)"},
        {R"({"components": [{"type": "NodeAnchor", "m_Counts": [{"m_Count": 100000000}]}]})",
         "/objects/0/components/0/m_Counts/0/m_Count: 100000000 is out of range (allowed: 0 to 100)"},
        {R"({"name": "Far", "position": [0, 1e39, 0]})",
         "/objects/0/position/1: number 1e+39 is too large for a float"},
        {R"({"children": [{"scale": [1, 1, -1e39]}]})", "/objects/0/children/0/scale/2: number -1e+39 is too large"},
        // A full-scale blast on every payment, and a music volume below silence.
        {R"({"components": [{"type": "SoundService", "m_Coin": {"m_Volume": 1e30}}]})",
         "/objects/0/components/0/m_Coin/m_Volume: 1E+30 is out of range (allowed: 0 to 1)"},
        {R"({"components": [{"type": "SoundService", "m_MusicVolume": -5}]})",
         "/objects/0/components/0/m_MusicVolume: -5 is out of range (allowed: 0 to 1)"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.object);
        // Searching for ".json: " plus the path pins the path to the spot right after the file
        // name. A search is needed because the name holds a running number and some rows give only
        // the start of the message.
        EXPECT_TRUE(error.find(".json: " + c.where) != std::string::npos) << c.object << "\n" << error;
        EXPECT_TRUE(error.find("scenes/test_") != std::string::npos) << error;
    }
}

// The first three rows break a field's own range and are reported against the record's file. The
// last has a price of 0, which the range must allow for level 0, so the component refuses it and
// the error names the scene path and the list index.
TEST_F(AuthoredLimitsTest, APrestigeLevelThatWouldMakeMoneyNegativeOrComeFreeIsRefusedNamingItsFile) {
    struct Case {
        std::string level1;
        std::string error;
    };
    const Case cases[] = {
        {R"("m_Price": -1e9, "m_Multiplier": 1.5)",
         "records/prestige/level_1.json: /m_Price: -1000000000 is out of range (allowed: 0 to 1E+300)"},
        {R"("m_Price": 1000, "m_Multiplier": -1000)",
         "records/prestige/level_1.json: /m_Multiplier: -1000 is out of range (allowed: 1 to 1000)"},
        {R"("m_Price": 1000, "m_Multiplier": 0)",
         "records/prestige/level_1.json: /m_Multiplier: 0 is out of range (allowed: 1 to 1000)"},
        {R"("m_Price": 0, "m_Multiplier": 2)",
         "/objects/0/components/0: Prestige: m_PrestigeDatas/1 (prestige/level_1): m_Price must be above 0 for a "
         "level the player buys, not 0"},
    };
    // Level 0 is where a player starts: its price of 0 is no purchase.
    Write("records/prestige/level_0.json", R"({"type": "PrestigeData", "m_Price": 0, "m_Multiplier": 1})");
    for (const Case& c : cases) {
        // Opening the file for writing empties it, so each row replaces the level before it.
        Write("records/prestige/level_1.json", R"({"type": "PrestigeData", )" + c.level1 + "}");
        const std::string error = ErrorOf(
            R"({"name": "Prestige", "components": [{"type": "PrestigeManager", "m_PrestigeDatas": ["prestige/level_0", "prestige/level_1"]}]})");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
