/*
 * Checks how upgrade curves turn a level into a value, and how repeating steps multiply that
 * value. Each curve is written as a JSON record and read through the record library, so parsing
 * and load-time checks run along with the formulas. Once a level reaches the last step, the last
 * band repeats without end: the level is folded back into that band, and the last multiplier is
 * applied once more per fold. The expected numbers are mostly small whole numbers, so exact
 * comparison works; other tests probe huge levels, float rounding and refused data.
 */
#include "game/economy/CurveData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "game/startup/GameComponents.h"

namespace {

// Curves authored as the data does: JSON record files read through a library that knows every record
// type the game registers.
class CurveDataTest : public testing::Test {
protected:
    // The body runs after the members are built, so the library was created over a registry that
    // was still empty. The types have to be registered before the first Load.
    CurveDataTest() {
        game::RegisterGameRecords(m_RecordTypes);
        std::filesystem::create_directories(m_Root / "curves");
    }
    ~CurveDataTest() override {
        // The error_code overload is used because an exception leaving a destructor would end the
        // whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    // Writes the text to a file of its own and reads it back as a record. The reference leads into
    // m_Records, so it must not be kept beyond the test.
    const game::CurveData& Load(const std::string& json) {
        const std::string name = "curves/c" + std::to_string(m_Count++);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Get reads it.
        std::ofstream(m_Root / (name + ".json")) << json;
        return m_Records.Get<game::CurveData>(name);
    }

    // The internal value is L + 1, so every value below shows its multiplier plainly.
    const game::CurveData& LinearWithSteps(const std::string& steps) {
        return Load(R"({"type": "LinearCurveData", "m_Base": 1, "m_AddValue": 1, "m_StepCurves": )" + steps + "}");
    }

    // Returns the message of the DataError that loading raises. If nothing is thrown, the test is
    // marked as failed and goes on with an empty string; an exception of another type passes
    // through.
    std::string LoadErrorOf(const std::string& json) {
        try {
            Load(json);
        } catch (const engine::DataError& error) {
            return error.what();
        }
        ADD_FAILURE() << "expected a DataError for " << json;
        return {};
    }

private:
    // The process id separates test programs running side by side, and the counter separates
    // fixtures within one process.
    static std::filesystem::path MakeRoot() {
        static std::atomic<int> counter{0};
        return std::filesystem::temp_directory_path() /
               ("cinema-curves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }

    std::filesystem::path m_Root = MakeRoot();
    engine::RecordRegistry m_RecordTypes;
    // Built from the registry and the root folder, so it must stay declared after both.
    engine::RecordLibrary m_Records{m_RecordTypes, m_Root};
    int m_Count = 0;
};

// What a curve should answer at one level. limits runs from the last step reached to the next one,
// bonus is the multiplier that this next step will bring, stepLevel counts the steps reached so
// far, and isNewStep holds when a step falls exactly on the level.
struct StepRow {
    int level;
    double value;
    std::pair<int, int> limits;
    float bonus;
    int stepLevel;
    bool isNewStep;
};

void ExpectRows(const game::CurveData& curve, const std::vector<StepRow>& rows) {
    for (const StepRow& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        EXPECT_EQ(curve.GetValue(row.level), row.value);
        EXPECT_EQ(curve.GetLimitLevels(row.level), row.limits);
        EXPECT_EQ(curve.GetCurrentBonus(row.level), row.bonus);
        EXPECT_EQ(curve.GetCurrentStepLevel(row.level), row.stepLevel);
        EXPECT_EQ(curve.IsNewStep(row.level), row.isNewStep);
    }
}

// --- Steps ---

TEST_F(CurveDataTest, ThreeStepsRepeatTheLastBandWithItsMultiplier) {
    const game::CurveData& curve = LinearWithSteps(R"([{"m_StepLevel": 2, "m_Multiplier": 2},
        {"m_StepLevel": 4, "m_Multiplier": 3}, {"m_StepLevel": 6, "m_Multiplier": 2}])");
    // The last band is 4 to 6, two levels long. Level 6 folds once to level 4: 5 × 2 × 3 × 2 = 60,
    // times 2 for the fold, is 120. Level 9 folds twice to level 5: 6 × 12 × 2 × 2 = 288.
    ExpectRows(curve, {
                          {0, 1, {0, 2}, 2, 0, false},
                          {1, 2, {0, 2}, 2, 0, false},
                          {2, 6, {2, 4}, 3, 1, true},
                          {3, 8, {2, 4}, 3, 1, false},
                          {4, 30, {4, 6}, 2, 2, true},
                          {5, 36, {4, 6}, 2, 2, false},
                          {6, 120, {6, 8}, 2, 3, true},
                          {7, 144, {6, 8}, 2, 3, false},
                          {8, 240, {8, 10}, 2, 4, true},
                          {9, 288, {8, 10}, 2, 4, false},
                          {10, 480, {10, 12}, 2, 5, true},
                          {11, 576, {10, 12}, 2, 5, false},
                          {12, 960, {12, 14}, 2, 6, true},
                      });
    EXPECT_EQ(curve.GetEffectiveValue(6), 120.0);
    // The internal value is the bare formula at the level asked for, unfolded and without
    // multipliers: 6 + 1 = 7.
    EXPECT_EQ(curve.GetInternalValue(6), 7.0);
}

TEST_F(CurveDataTest, ASingleStepRepeatsFromLevelZero) {
    // Folding back to level 0 makes the value drop at every virtual step: 12 at level 5, 8 at 6.
    const game::CurveData& curve = LinearWithSteps(R"([{"m_StepLevel": 3, "m_Multiplier": 2}])");
    // With one step the band starts at level 0 and is three levels long. Level 5 folds once to 2,
    // giving 3 × 2 × 2 = 12; level 6 folds twice to 0, giving 1 × 2 × 2 × 2 = 8.
    ExpectRows(curve, {
                          {0, 1, {0, 3}, 2, 0, false},
                          {2, 3, {0, 3}, 2, 0, false},
                          {3, 4, {3, 6}, 2, 1, true},
                          {4, 8, {3, 6}, 2, 1, false},
                          {5, 12, {3, 6}, 2, 1, false},
                          {6, 8, {6, 9}, 2, 2, true},
                          {7, 16, {6, 9}, 2, 2, false},
                          {8, 24, {6, 9}, 2, 2, false},
                          {9, 16, {9, 12}, 2, 3, true},
                      });
}

TEST_F(CurveDataTest, AStepAtLevelZeroCountsFromTheStart) {
    const game::CurveData& curve =
        LinearWithSteps(R"([{"m_StepLevel": 0, "m_Multiplier": 2}, {"m_StepLevel": 3, "m_Multiplier": 5}])");
    // The step at 0 is already reached at the start, so level 0 counts one step, is a new step and
    // has its value doubled, while the bonus shown is that of the step at 3.
    ExpectRows(curve, {
                          {0, 2, {0, 3}, 5, 1, true},
                          {2, 6, {0, 3}, 5, 1, false},
                          // Folded to level 0: 1 × 2 × 5, × 5 again per fold.
                          {3, 50, {3, 6}, 5, 2, true},
                          {6, 250, {6, 9}, 5, 3, true},
                      });
}

TEST_F(CurveDataTest, TheBandBeforeLevelZeroIsTheFirstBand) {
    // An upgrade at level 0 asks for the band of level -1 to animate its bar.
    const game::CurveData& curve = LinearWithSteps(R"([{"m_StepLevel": 2, "m_Multiplier": 2}])");
    // A level below the first band is answered with that band and not with one before it, and it
    // counts no step.
    EXPECT_EQ(curve.GetLimitLevels(-1), (std::pair<int, int>{0, 2}));
    EXPECT_FALSE(curve.IsNewStep(-1));
    EXPECT_EQ(curve.GetCurrentStepLevel(-1), 0);
}

TEST_F(CurveDataTest, HugeLevelsFoldAtOnceWithoutOverflowing) {
    const game::CurveData& curve = LinearWithSteps(R"([{"m_StepLevel": 2, "m_Multiplier": 2},
        {"m_StepLevel": 4, "m_Multiplier": 3}, {"m_StepLevel": 6, "m_Multiplier": 2}])");
    // About a billion folds that each double the value go past the range of a double, so the
    // result is infinity.
    EXPECT_EQ(curve.GetValue(INT_MAX), std::numeric_limits<double>::infinity());
    EXPECT_EQ(curve.GetLimitLevels(INT_MAX), (std::pair<int, int>{INT_MAX - 1, INT_MAX}));  // next step saturates
    // The same count as for small levels: at level 8 it is 2 + (8 - 6) / 2 + 1 = 4, as in the
    // first table. Written this way, it stays within int.
    EXPECT_EQ(curve.GetCurrentStepLevel(INT_MAX), 2 + (INT_MAX - 6) / 2 + 1);
    // INT_MAX is odd and the repeated steps fall on even levels, so the newest step is at INT_MAX
    // - 1.
    EXPECT_FALSE(curve.IsNewStep(INT_MAX));
    EXPECT_TRUE(curve.IsNewStep(INT_MAX - 1));

    // A last multiplier of 1 leaves the value where the real steps put it, however far it folds.
    const game::CurveData& flat =
        LinearWithSteps(R"([{"m_StepLevel": 1, "m_Multiplier": 3}, {"m_StepLevel": 2, "m_Multiplier": 1}])");
    EXPECT_EQ(flat.GetValue(INT_MAX), 6.0);  // folded to level 1: 2 × 3
    const game::CurveData& shrinking = LinearWithSteps(R"([{"m_StepLevel": 1, "m_Multiplier": 0.5}])");
    // Halving once per fold underflows to zero after so many folds.
    EXPECT_EQ(shrinking.GetValue(INT_MAX), 0.0);
}

TEST_F(CurveDataTest, WithoutStepsTheFormulaIsTheValue) {
    const game::CurveData& curve = Load(R"({"type": "LinearCurveData", "m_Base": 5, "m_AddValue": 2})");
    for (int level : {0, 1, 7, 100}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(curve.GetValue(level), 5.0 + 2.0 * level);
        // The band is {0, 1} at each level tried, so it does not follow the level as it does in a
        // curve with steps.
        EXPECT_EQ(curve.GetLimitLevels(level), (std::pair<int, int>{0, 1}));
        // No step ever comes: the step operations answer as before a first step.
        EXPECT_EQ(curve.GetEffectiveValue(level), curve.GetValue(level));
        EXPECT_EQ(curve.GetCurrentBonus(level), 1.0f);
        EXPECT_EQ(curve.GetCurrentStepLevel(level), 0);
        EXPECT_FALSE(curve.IsNewStep(level));
    }
}

// --- Kinds ---

TEST_F(CurveDataTest, EachKindReadsItsFieldsAndAppliesItsFormula) {
    struct Case {
        std::string json;
        int level;
        double value;
    };
    const std::string clamp =
        R"({"type": "PercentageClampCurveData", "m_BaseValue": 2, "m_MaxValue": 10, "m_PercentPerLevel": 0.5})";
    // The results are exact in binary, which allows plain equality. Percentage growth compounds:
    // 64 × 1.5 × 1.5 × 1.5 = 216. The clamp curve halves the distance left to its maximum at each
    // level: from 2 towards 10 the gap goes 8, 4, 2, 1, giving 2, 6, 8, 9. In the last case level
    // 3 folds once to level 1, so the step's 10 is applied twice.
    const std::vector<Case> cases = {
        {R"({"type": "LinearCurveData", "m_Base": 10, "m_AddValue": 2.5})", 4, 20},
        {R"({"type": "ExponentialCurveData", "m_Base": 3, "m_RateGrowth": 2})", 0, 3},
        {R"({"type": "ExponentialCurveData", "m_Base": 3, "m_RateGrowth": 2})", 5, 96},
        {R"({"type": "PercentageCurveData", "m_Base": 64, "m_Percent": 0.5})", 0, 64},
        {R"({"type": "PercentageCurveData", "m_Base": 64, "m_Percent": 0.5})", 3, 216},
        {clamp, 0, 2},
        {clamp, 1, 6},
        {clamp, 2, 8},
        {clamp, 3, 9},
        // A falling curve (a period that shortens) approaches its floor the same way.
        {R"({"type": "PercentageClampCurveData", "m_BaseValue": 10, "m_MaxValue": 2, "m_PercentPerLevel": 0.5})", 2, 4},
        {R"({"type": "ExponentialCurveData", "m_Base": 4, "m_RateGrowth": 2,
             "m_StepCurves": [{"m_StepLevel": 2, "m_Multiplier": 10}]})",
         3, 4 * 2 * 10 * 10},
    };
    for (const Case& c : cases) {
        const game::CurveData& curve = Load(c.json);
        EXPECT_EQ(curve.GetValue(c.level), c.value) << c.json << " at level " << c.level;
    }
}

TEST_F(CurveDataTest, FormulasAndMultipliersWorkInSinglePrecision) {
    // 2^24 + 1 is the first whole number a float cannot hold; a double-precision formula would keep it.
    struct Case {
        std::string json;
        int level;
        double value;
    };
    // Above 2^24 a float steps by 2 and above 2^25 by 4, so 16777217 becomes 16777216 and 43046721
    // becomes 43046720. In the cases with steps, the extra step at level 9 keeps the tested level
    // below the last step, so that no fold adds a multiplier.
    const std::vector<Case> cases = {
        {R"({"type": "LinearCurveData", "m_Base": 16777216, "m_AddValue": 1})", 1, 16777216},
        // 3^16 = 43046721
        {R"({"type": "ExponentialCurveData", "m_Base": 1, "m_RateGrowth": 3})", 16, 43046720},
        {R"({"type": "PercentageCurveData", "m_Base": 1, "m_Percent": 2})", 16, 43046720},
        {R"({"type": "PercentageClampCurveData", "m_BaseValue": 16777216, "m_MaxValue": 16777218,
             "m_PercentPerLevel": 0.5})",
         1, 16777216},
        {R"({"type": "LinearCurveData", "m_Base": 0.1, "m_AddValue": 0})", 0, static_cast<double>(0.1f)},
        // The multipliers multiply in float: 999 × 999 × 17 = 16966017 rounds to 16966016.
        {R"({"type": "LinearCurveData", "m_Base": 1, "m_AddValue": 0, "m_StepCurves": [
             {"m_StepLevel": 1, "m_Multiplier": 999}, {"m_StepLevel": 2, "m_Multiplier": 999},
             {"m_StepLevel": 3, "m_Multiplier": 17}, {"m_StepLevel": 9, "m_Multiplier": 1}]})",
         3, 16966016},
        // Formula times multipliers is taken in double: 16777215 × 3 stays exact.
        {R"({"type": "LinearCurveData", "m_Base": 16777215, "m_AddValue": 0, "m_StepCurves": [
             {"m_StepLevel": 1, "m_Multiplier": 3}, {"m_StepLevel": 9, "m_Multiplier": 1}]})",
         2, 50331645},
    };
    for (const Case& c : cases) {
        const game::CurveData& curve = Load(c.json);
        EXPECT_EQ(curve.GetValue(c.level), c.value) << c.json << " at level " << c.level;
    }
}

// --- Authoring errors ---

TEST_F(CurveDataTest, StepsThatCouldNotFoldAreRefusedAtLoad) {
    // where is the path of the offending value inside the record, with list positions counted from
    // 0, so /m_StepCurves/1 is the second step.
    struct Case {
        std::string steps;
        std::string where;
        std::string reason;
    };
    // A lone step at 0 is refused because the repeating band would have no length to fold by. The
    // same step is accepted when a later one follows, as the level-zero test above shows.
    const std::vector<Case> cases = {
        {R"([{"m_StepLevel": 2}, {"m_StepLevel": 2}])", "/m_StepCurves/1/m_StepLevel",
         "step levels must strictly increase, but 2 follows 2"},
        {R"([{"m_StepLevel": 2}, {"m_StepLevel": 5}, {"m_StepLevel": 4}])", "/m_StepCurves/2/m_StepLevel",
         "step levels must strictly increase, but 4 follows 5"},
        {R"([{"m_StepLevel": 0}])", "/m_StepCurves/0/m_StepLevel", "the steps would repeat every 0 levels"},
        {R"([{"m_StepLevel": -3}, {"m_StepLevel": 4}])", "/m_StepCurves/0/m_StepLevel",
         "-3 is out of range (allowed: 0 to 1000000)"},
    };
    for (const Case& c : cases) {
        const std::string message = LoadErrorOf(
            R"({"type": "PercentageCurveData", "m_Base": 1, "m_Percent": 0.1, "m_StepCurves": )" + c.steps + "}");
        // Path and reason must follow the file name in one unbroken piece, so an author can go
        // from the message straight to the value. The next check asks for the record's own name as
        // well.
        EXPECT_NE(message.find(".json: " + c.where + ": " + c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("curves/c"), std::string::npos) << message;
    }
}

}  // namespace
