/*
 * Drives upgrade tracks from their data records to the level kept in the save. The fixture writes
 * small curve, prestige and track records, and a test then builds an Upgrade from a track record
 * and a zone number. The level lives in the save under the track's tag and that zone, so tests
 * plant a level there and read it back either as stored or brought into range. Purchases go
 * through UpgradeLevel, which updates the save and raises the level and step events. Tests that
 * touch a level call LoadManagers first; the one about records alone needs no scene.
 */
#include "game/economy/Upgrade.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "game/DataSceneFixture.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradesData.h"

namespace {

using game::Upgrade;
using game::UpgradeData;

// Tracks authored as the data does, over the save store and the managers a game scene holds. The
// reward curve "steps" is L + 1 with steps at 2 (x2), 4 (x3) and 6 (x2), repeating every 2 levels
// after 6.
class UpgradeTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // The price at level L is 10 × 1.5^L, so 10 at level 0 and 15 at level 1. Both tracks
        // below use this curve, and the expected prices and the highest level of 213 depend on it.
        Write("records/curves/cost.json", R"({"type": "ExponentialCurveData", "m_Base": 10, "m_RateGrowth": 1.5})");
        Write("records/curves/steps.json", R"({"type": "LinearCurveData", "m_Base": 1, "m_AddValue": 1,
            "m_StepCurves": [{"m_StepLevel": 2, "m_Multiplier": 2}, {"m_StepLevel": 4, "m_Multiplier": 3},
                             {"m_StepLevel": 6, "m_Multiplier": 2}]})");
        // The reward is 10 + 2L with no step curves: 10 at level 0 and 14 at level 2. Having no
        // steps is what makes the track built on it not leveled.
        Write("records/curves/plain.json", R"({"type": "LinearCurveData", "m_Base": 10, "m_AddValue": 2})");
        Write("records/prestige/p0.json", R"({"type": "PrestigeData", "m_Multiplier": 1})");
        Write("records/prestige/p1.json", R"({"type": "PrestigeData", "m_Price": 1000, "m_Multiplier": 1.5})");
        // A reference between records is a path under records without the extension: curves/steps
        // names records/curves/steps.json.
        WriteTrack("stepped", "Test_Stepped", "curves/steps");
        WriteTrack("plain", "Food&Drinks_SaleSpots", "curves/plain");
    }

    void WriteTrack(const std::string& name, const std::string& tag, const std::string& reward,
                    const std::string& extra = "") {
        // The JSON is glued from pieces: the first raw string ends just after the quote that opens
        // the tag, and the second begins with the quote that closes it. The extra text goes in
        // before the closing brace, so it must start with a comma when it adds a field.
        Write("records/upgrades/" + name + ".json", R"({"type": "UpgradeData", "m_Tag": ")" + tag +
                                                        R"(", "m_CostData": "curves/cost", "m_RewardData": ")" +
                                                        reward + "\"" + extra + "}");
    }

    const UpgradeData& Track(const std::string& name) {
        return Templates().GetRecords().Get<UpgradeData>("upgrades/" + name);
    }

    // Asks for the base Record type so that one helper serves both single tracks and lists of
    // tracks. A load that succeeds is recorded as a test failure, and an exception of another type
    // is not caught here.
    std::string LoadErrorOf(const std::string& path) {
        try {
            Templates().GetRecords().Get<engine::Record>(path);
        } catch (const engine::DataError& error) {
            return error.what();
        }
        ADD_FAILURE() << "expected a DataError for " << path;
        return {};
    }

    // The save, currency and prestige managers of the game scene (prestige levels x1 and x1.5).
    void LoadManagers(bool withPrestige = true) {
        // The fragment carries its own leading comma, so the component list stays valid JSON
        // whether or not it is added.
        const std::string prestige =
            withPrestige ? R"(, {"type": "PrestigeManager", "m_PrestigeDatas": ["prestige/p0", "prestige/p1"]})" : "";
        LoadObjects(R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"},
            {"type": "CurrencyManager"})" +
                    prestige + "]}]}");
    }
};

// --- Records ---

TEST_F(UpgradeTest, ListsTracksInOrderAndRefusesTracksTheGameCouldNotUse) {
    Write("records/upgrades/list.json",
          R"({"type": "UpgradesData", "m_Upgrades": ["upgrades/plain", "upgrades/stepped"]})");
    const auto& list = Templates().GetRecords().Get<game::UpgradesData>("upgrades/list");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0).GetTag(), "Food&Drinks_SaleSpots");
    EXPECT_EQ(list.Get(1).GetTag(), "Test_Stepped");
    // A track counts as leveled when its reward curve has steps, which plain lacks and stepped
    // has.
    EXPECT_FALSE(list.Get(0).IsLeveled());
    EXPECT_TRUE(list.Get(1).IsLeveled());
    EXPECT_EQ(list.Get(1).GetMaxLevel(), -1) << "no limit unless authored";

    struct Case {
        const char* json;
        const char* message;
    };
    // The broken records cover a missing field, a null one, a number out of range and a reference
    // to an existing record of the wrong type. In the lists, the null entry is reported by its
    // index, and the duplicate by tag with both positions: entry 2 repeats entry 0.
    const Case cases[] = {
        {R"({"type": "UpgradeData", "m_CostData": "curves/cost", "m_RewardData": "curves/plain"})",
         "/m_Tag: a track needs a tag"},
        {R"({"type": "UpgradeData", "m_Tag": "T", "m_RewardData": "curves/plain"})",
         "/m_CostData: a track needs a cost curve"},
        {R"({"type": "UpgradeData", "m_Tag": "T", "m_CostData": "curves/cost", "m_RewardData": null})",
         "/m_RewardData: a track needs a reward curve"},
        {R"({"type": "UpgradeData", "m_Tag": "T", "m_MaxLevel": -2, "m_CostData": "curves/cost", "m_RewardData": "curves/plain"})",
         "/m_MaxLevel: -2 is out of range (allowed: -1 to 1000000)"},
        {R"({"type": "UpgradeData", "m_Tag": "T", "m_CostData": "prestige/p0", "m_RewardData": "curves/plain"})",
         "m_CostData"},
        {R"({"type": "UpgradesData", "m_Upgrades": ["upgrades/plain", null]})",
         "/m_Upgrades/1: an entry names no track"},
        {R"({"type": "UpgradesData", "m_Upgrades": ["upgrades/plain", "upgrades/stepped", "upgrades/plain"]})",
         "/m_Upgrades/2: track tag 'Food&Drinks_SaleSpots' is already at /m_Upgrades/0"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A name per case gives it a file of its own, so no case can be answered by a record
        // loaded for an earlier one.
        const std::string name = "upgrades/bad_" + std::to_string(index++);
        Write("records/" + name + ".json", c.json);
        const std::string error = LoadErrorOf(name);
        // The error has to name the file as well as the field, since a designer needs both to find
        // the mistake.
        EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// --- Levels in the save ---

TEST_F(UpgradeTest, AnAbsentOrNegativeLevelReadsAsZeroAndTheNextPurchaseStoresOne) {
    LoadManagers();
    for (const bool isNegative : {false, true}) {
        SCOPED_TRACE(isNegative ? "stored -3" : "fresh save");
        // The key is the tag, an underscore and the zone number, here zone 0.
        if (isNegative) Save().SetInt("Test_Stepped_0", -3);
        Upgrade track(Track("stepped"), 0);
        // RetrieveLevel returns the stored number untouched, while GetLevel brings it into range.
        // The price and reward below follow the level in range, so -3 behaves like 0.
        EXPECT_EQ(track.RetrieveLevel(), isNegative ? -3 : 0) << "as stored";
        EXPECT_EQ(track.GetLevel(), 0);
        EXPECT_EQ(track.GetCurrentCost(), 10.0) << "the cost curve at 0";
        EXPECT_EQ(track.GetCurrendReward(), 1.0) << "the reward curve at 0";
        EXPECT_EQ(track.GetStepLevel(), 0);
        EXPECT_FALSE(track.IsNewStep());

        // The purchase adds to the level in range, not to the stored one: from -3 it stores 0 + 1
        // = 1, where adding to the raw value would give -2.
        track.UpgradeLevel(1);
        EXPECT_EQ(Save().GetInt("Test_Stepped_0", 0), 1);
        EXPECT_EQ(track.GetCurrentCost(), 15.0) << "then the next level's price applies";
        Save().DeleteAll();
    }
}

TEST_F(UpgradeTest, EachZoneKeepsItsLevelUnderItsOwnKeyOnDiskAtOnce) {
    LoadManagers();
    Upgrade first(Track("plain"), 0);
    Upgrade second(Track("plain"), 1);
    EXPECT_EQ(second.GetSaveKey(), "Food&Drinks_SaleSpots_1");

    second.UpgradeLevel(1);
    second.UpgradeLevel(1);
    EXPECT_EQ(second.GetLevel(), 2);
    EXPECT_EQ(first.GetLevel(), 0) << "the other stand is untouched";
    // 10 + 2 × 2 = 14, from the level of zone 1 alone.
    EXPECT_EQ(second.GetCurrendReward(), 14.0);
    // A bought level is money spent: it reaches the disk without waiting for the end of a frame.
    const auto& committed = Backend().Committed();
    ASSERT_TRUE(committed.count("Food&Drinks_SaleSpots_1"));
    // Reading the level of zone 0 above has not created an entry for it.
    EXPECT_FALSE(committed.count("Food&Drinks_SaleSpots_0"));

    first.SetLevel(7);
    EXPECT_EQ(first.GetLevel(), 7);
    EXPECT_EQ(second.GetLevel(), 2);
}

TEST_F(UpgradeTest, IsAtMaxLevelWithALimitReachedOrPassedOrWhereItsPriceWouldNoLongerBeFinite) {
    LoadManagers();
    // The cost, 10 × 1.5^L in float, passes 3.4E+38 after level 213.
    constexpr int kLastFinite = 213;
    struct Case {
        int maxLevel;
        int level;
        bool isMax;
        int readLevel;
    };
    // A limit of -1 means none, and 0 is a real limit that is reached at once. Level 213 is the
    // highest even though its own price, about 3.2E+38, still fits in a float, because level 214
    // would have no finite price. A limit of 1000 is beyond that point, so level 500 reads as 213,
    // while with a limit of 10 level 12 reads as 10.
    for (const Case c :
         {Case{-1, 0, false, 0}, Case{-1, kLastFinite - 1, false, kLastFinite - 1},
          Case{-1, kLastFinite, true, kLastFinite}, Case{-1, INT_MAX, true, kLastFinite}, Case{10, 9, false, 9},
          Case{10, 10, true, 10}, Case{10, 12, true, 10}, Case{0, 0, true, 0}, Case{1000, 500, true, kLastFinite}}) {
        SCOPED_TRACE("max " + std::to_string(c.maxLevel) + ", level " + std::to_string(c.level));
        // Adding 1 keeps the minus sign out of the file name. Cases with the same limit share a
        // name, which is harmless because they also write the same text.
        const std::string name = "max_" + std::to_string(c.maxLevel + 1);
        WriteTrack(name, "Test_Max", "curves/plain", ", \"m_MaxLevel\": " + std::to_string(c.maxLevel));
        Upgrade track(Track(name), 0);
        // SaveLevel stores the number as given, without bringing it into range, which lets the
        // test plant levels above the limit.
        track.SaveLevel(c.level);
        EXPECT_EQ(track.IsMaxLevel(), c.isMax);
        EXPECT_EQ(track.GetLevel(), c.readLevel);
        EXPECT_TRUE(std::isfinite(track.GetCurrentCost()));
        EXPECT_TRUE(std::isfinite(track.GetCurrendReward()));
    }
}

TEST_F(UpgradeTest, ASavedLevelAboveTheHighestLoadsAtTheHighestWithALogLine) {
    LoadManagers();
    Upgrade track(Track("plain"), 0);
    track.SaveLevel(INT_MAX);
    engine::LogCapture log;
    // Unlike GetLevel, which leaves the save alone, this replaces the stored level when it is too
    // high, so a raw read then gives 213.
    track.HoldSavedLevel();
    EXPECT_EQ(track.RetrieveLevel(), 213) << "written back";
    EXPECT_EQ(log.CountContaining("the saved level 2147483647 of Food&Drinks_SaleSpots_0 is above the track's "
                                  "highest, 213; it loads at 213"),
              1);
    track.HoldSavedLevel();
    EXPECT_EQ(log.Lines().size(), 1u) << "a level in range is left as it is";
}

// --- Purchases and their events ---

TEST_F(UpgradeTest, APurchaseRaisesTheNewLevelThenTheStepsReachedAtEveryRealOrVirtualStep) {
    LoadManagers();
    Upgrade track(Track("stepped"), 0);
    // Both listeners write to one list, so the comparison also checks that the level event comes
    // before the step event of the same purchase.
    std::vector<std::string> events;
    track.OnUpgrade.Add([&](int level) { events.push_back("level " + std::to_string(level)); });
    track.OnNewStep.Add(
        [&](const std::string& tag, int step) { events.push_back(tag + " step " + std::to_string(step)); });

    // Levels 2, 4 and 6 are the authored steps 1 to 3. Level 8 is the first repeated one, 2 levels
    // after the last, and counts as step 4.
    for (int i = 0; i < 8; ++i) track.UpgradeLevel(1);
    const std::vector<std::string> expected = {
        "level 1", "level 2", "Test_Stepped step 1", "level 3", "level 4", "Test_Stepped step 2",
        "level 5", "level 6", "Test_Stepped step 3", "level 7", "level 8", "Test_Stepped step 4"};
    EXPECT_EQ(events, expected) << "the steps after the last authored one repeat every 2 levels";
}

TEST_F(UpgradeTest, APurchaseOfSeveralLevelsSignalsAStepOnlyWhenItLandsOnOne) {
    LoadManagers();
    struct Case {
        int from;
        int levels;
        std::vector<int> steps;  // raised by the purchase
    };
    // From 1, buying 2 passes the step at 2 but lands on 3, so nothing is raised. From 0 it lands
    // on 2, which is step 1. From 5, buying 3 passes level 6 and lands on 8, so step 4 is raised
    // and step 3 is not.
    for (const Case& c : {Case{1, 2, {}}, Case{0, 2, {1}}, Case{5, 3, {4}}}) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " buying " + std::to_string(c.levels));
        // A new Upgrade per case starts without the listeners of the case before, while the level
        // comes from the save written next.
        Upgrade track(Track("stepped"), 0);
        track.SaveLevel(c.from);
        std::vector<int> steps;
        track.OnNewStep.Add([&](const std::string&, int step) { steps.push_back(step); });
        track.UpgradeLevel(c.levels);
        EXPECT_EQ(track.GetLevel(), c.from + c.levels);
        EXPECT_EQ(steps, c.steps);
    }

    // A track without steps never reports one, whatever its level.
    Upgrade plain(Track("plain"), 0);
    int stepEvents = 0;
    plain.OnNewStep.Add([&](const std::string&, int) { ++stepEvents; });
    for (int i = 0; i < 10; ++i) plain.UpgradeLevel(1);
    EXPECT_EQ(stepEvents, 0);
}

TEST_F(UpgradeTest, RefusesAPurchaseOfNoLevelAndSaturatesAtTheHighestLevel) {
    LoadManagers();
    Upgrade track(Track("stepped"), 0);
    track.SaveLevel(3);
    int events = 0;
    track.OnUpgrade.Add([&](int) { ++events; });
    engine::LogCapture log;
    // Zero and negative counts are refused before anything changes: the level stays at 3, no event
    // is raised and each call logs one line.
    track.UpgradeLevel(0);
    track.UpgradeLevel(-2);
    EXPECT_EQ(track.GetLevel(), 3);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(log.CountContaining("Upgrade : a purchase buys at least one level"), 2);

    // A damaged save at the top of int must not wrap to a negative level, nor pass the highest.
    track.SaveLevel(INT_MAX);
    // Adding these two as int would overflow, which C++ leaves undefined, so the sum has to be
    // limited before it is formed.
    track.UpgradeLevel(INT_MAX);
    EXPECT_EQ(track.GetLevel(), Track("stepped").GetHighestLevel());
    // The raw read shows that the purchase also brought the stored number down, not just the value
    // GetLevel reports.
    EXPECT_EQ(track.RetrieveLevel(), Track("stepped").GetHighestLevel());
}

// --- What the panels read ---

TEST_F(UpgradeTest, TheStepBandsOfTheLevelAndOfTheLevelBefore) {
    LoadManagers();
    Upgrade track(Track("stepped"), 0);
    struct Case {
        int level;
        std::pair<int, int> band;
        // This is the band of the level before: level 8 is in 8 to 10, but level 7 is in 6 to 8.
        // Level 0 has no level before it and keeps its own band.
        std::pair<int, int> lastBand;
        // The multiplier of the next step ahead, not of one already reached: at level 2 it is the
        // x3 waiting at 4. Past the authored steps the last multiplier carries on, so level 8
        // reads x2 for the step at 10.
        float bonus;
    };
    // At 2 a step was just completed: the bar of the band before is the one to fill.
    for (const Case& c : {Case{0, {0, 2}, {0, 2}, 2.0f}, Case{2, {2, 4}, {0, 2}, 3.0f}, Case{3, {2, 4}, {2, 4}, 3.0f},
                          Case{8, {8, 10}, {6, 8}, 2.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        track.SaveLevel(c.level);
        EXPECT_EQ(track.GetLimitsLevel(), c.band);
        EXPECT_EQ(track.GetLastLimitsLevel(), c.lastBand);
        EXPECT_EQ(track.GetCurrentBonus(), c.bonus);
    }
}

TEST_F(UpgradeTest, RewardTextsShowTheGainWithItsSignAndThePrestigeMultiplierOnMarkedTracks) {
    LoadManagers();
    Write("records/curves/shrinking.json", R"({"type": "LinearCurveData", "m_Base": 5, "m_AddValue": -0.5})");
    Write("records/curves/flat.json", R"({"type": "LinearCurveData", "m_Base": 7, "m_AddValue": 0})");
    struct Case {
        const char* reward;
        bool isMarked;
        int prestigeLevel;
        const char* text;
        const char* nextText;
    };
    // The gain is the difference between two displayed rewards. Marked at prestige 1, 10 × 1.5 =
    // 15 and 12 × 1.5 = 18, hence +3 rather than +2. A loss keeps its minus sign, and a gain of
    // zero is shown without a sign.
    const Case cases[] = {
        {"curves/shrinking", false, 0, "<sprite=0>5", "(-0.5)"},  // a period that shrinks
        {"curves/plain", false, 0, "<sprite=0>10", "(+2)"},
        {"curves/flat", false, 0, "<sprite=0>7", "(0)"},
        {"curves/plain", false, 1, "<sprite=0>10", "(+2)"},  // not marked: prestige does not show
        {"curves/plain", true, 0, "<sprite=0>10", "(+2)"},
        {"curves/plain", true, 1, "<sprite=0>15", "(+3)"},  // the gain of the reward as shown
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reward) + (c.isMarked ? " marked" : "") + " at prestige " +
                     std::to_string(c.prestigeLevel));
        const std::string name = "text_" + std::to_string(index++);
        WriteTrack(name, "Test_Text", c.reward,
                   std::string(R"(, "m_PreRewardDescription": "<sprite=0>", "m_AffectedByPrestigeMultiplier": )") +
                       (c.isMarked ? "true" : "false"));
        // The multiplier follows the prestige level in the save, so it has to be stored before the
        // texts are read.
        Save().SetInt(game::SaveManager::c_PrestigeLevelKey, c.prestigeLevel);
        const Upgrade track(Track(name), 0);
        EXPECT_EQ(track.GetRewardText(), c.text);
        EXPECT_EQ(track.GetNextRewardText(), c.nextText);
    }
}

TEST_F(UpgradeTest, AMarkedRewardWithoutPrestigeToReadShowsThePlainValueAndSaysWhy) {
    LoadManagers(/*withPrestige=*/false);
    WriteTrack("marked", "Test_Text", "curves/plain", R"(, "m_AffectedByPrestigeMultiplier": true)");
    const Upgrade track(Track("marked"), 0);
    engine::LogCapture log;
    // Without a multiplier the reward is shown as it is, and no sprite precedes it because this
    // track sets no description.
    EXPECT_EQ(track.GetRewardText(), "10");
    EXPECT_TRUE(log.Contains("UpgradeData : no prestige to read the reward multiplier from"));
}

TEST_F(UpgradeTest, CanBeBoughtWhenTheBalanceCoversTheNextPrice) {
    LoadManagers();
    game::CurrencyManager& currency = *game::CurrencyManager::Instance();
    currency.Init();
    Upgrade track(Track("stepped"), 0);
    track.SaveLevel(1);  // the next level costs 15
    // 14.5 is half a unit short of the price. Both amounts are exact in binary, so adding 0.5
    // gives exactly 15 and tests the equal case without rounding.
    currency.AddCurrency(game::ECurrency::PrimacyCurrency, 14.5);
    EXPECT_FALSE(track.HaveEnoughCurrency());
    currency.AddCurrency(game::ECurrency::PrimacyCurrency, 0.5);
    EXPECT_TRUE(track.HaveEnoughCurrency()) << "exactly the price is enough";
}

}  // namespace
