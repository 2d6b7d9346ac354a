#include "game/widgets/ScaleEffect.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "game/DataSceneFixture.h"

namespace {

using game::ScaleEffect;

class ScaleEffectTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // Grows from nothing to the creation scale in 1 s, the linear curve squared.
        Write("records/effects/grow.json",
              R"({"type": "ScaleEffectData", "m_Duration": 1, "m_BaseScale": [0, 0, 0],
            "m_KeepStartScale": true, "m_Multiplier": 2})");
        Write("records/effects/shrink_from_here.json", R"({"type": "ScaleEffectData", "m_Duration": 0.5,
            "m_KeepActualScale": true, "m_EndScale": [0, 0, 0]})");
        Write("records/effects/shrink_from_base.json", R"({"type": "ScaleEffectData", "m_Duration": 0.5,
            "m_BaseScale": [4, 4, 4], "m_EndScale": [0, 0, 0]})");
        // Dips below zero halfway, with an exponent that has no real power of a negative number.
        Write("records/effects/dip.json",
              R"({"type": "ScaleEffectData", "m_Duration": 1, "m_EndScale": [1, 1, 1],
            "m_Multiplier": 1.5, "m_ScaleCurve": {"m_Keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -0.5},
            {"time": 1, "value": 1}]}})");
    }

    // A seat of creation scale 2 with the given shrink data (or none).
    ScaleEffect& LoadSeat(const char* shrink, const char* grow = "\"effects/grow\"") {
        LoadObjects(std::string(R"({"objects": [{"name": "Seat", "scale": [2, 2, 2], "components": [
            {"type": "ScaleEffect", "m_ScaleUpData": )") +
                    grow + R"(, "m_ScaleDownData": )" + shrink + "}]}]}");
        RunFrames(1);
        return *GetScene().FindObject("Seat")->GetComponent<ScaleEffect>();
    }
    float Scale() { return GetScene().FindObject("Seat")->GetLocalScale().x; }
};

TEST_F(ScaleEffectTest, GrowsOnUnscaledTimeAlongTheCurveRaisedToItsExponent) {
    ScaleEffect& seat = LoadSeat("null");
    engine::Time::SetTimeScale(1.75f);  // the speed-up bonus does not hurry it
    int calls = 0;
    seat.UnlockEffect([&] { ++calls; });

    RunFrames(29);  // 30 steps, the first taken at once: half of the second
    EXPECT_NEAR(Scale(), 2.0f * 0.25f, 1e-4f) << "a quarter of the way at half time";
    // 60 float steps of 1/60 s fall a hair short of 1 s: a 61st step, and the end at the next frame.
    RunFrames(32);
    EXPECT_EQ(Scale(), 2.0f) << "ends exactly at the creation scale";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seat.IsScaling());
}

TEST_F(ScaleEffectTest, HidingWhileGrowingDropsTheGrowthAndStartsFromItsOwnBase) {
    struct Case {
        const char* shrink;
        float startOfShrink;  // the scale the shrink starts from
    };
    for (const Case c : {Case{"\"effects/shrink_from_here\"", 0.5f}, Case{"\"effects/shrink_from_base\"", 4.0f}}) {
        SCOPED_TRACE(c.shrink);
        engine::SceneManager::Reset();
        ScaleEffect& seat = LoadSeat(c.shrink);
        int grown = 0, shrunk = 0;
        seat.UnlockEffect([&] { ++grown; });
        RunFrames(29);
        ASSERT_NEAR(Scale(), 0.5f, 1e-4f);

        seat.LockEffect([&] { ++shrunk; });
        const float firstStep = 1.0f / 60.0f / 0.5f;  // of the linear shrink, taken at once
        EXPECT_NEAR(Scale(), c.startOfShrink * (1.0f - firstStep), 1e-4f);
        RunFrames(40);
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_EQ(grown, 0) << "a stopped routine never calls back";
        EXPECT_EQ(shrunk, 1);
    }
}

TEST_F(ScaleEffectTest, ARequestWithoutDataIsIgnoredCallbackIncluded) {
    ScaleEffect& seat = LoadSeat("null");
    int grown = 0, shrunk = 0;
    seat.UnlockEffect([&] { ++grown; });
    RunFrames(10);
    seat.LockEffect([&] { ++shrunk; });
    RunFrames(60);
    EXPECT_EQ(grown, 1) << "the growth went on";
    EXPECT_EQ(shrunk, 0);
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(ScaleEffectTest, StopLeavesTheObjectWhereItIsWithoutCallingBack) {
    ScaleEffect& seat = LoadSeat("null");
    int calls = 0;
    seat.UnlockEffect([&] { ++calls; });
    RunFrames(29);
    seat.Stop();
    RunFrames(60);
    EXPECT_NEAR(Scale(), 0.5f, 1e-4f);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScaleEffectTest, ACurveBelowZeroWithAFractionalExponentKeepsAScale) {
    ScaleEffect& seat = LoadSeat("null", "\"effects/dip\"");
    seat.UnlockEffect(nullptr);
    RunFrames(29);
    EXPECT_NEAR(Scale(), -std::pow(0.5f, 1.5f), 1e-3f) << "the dip keeps its sign";
    RunFrames(40);
    EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(ScaleEffectTest, DataWhoseCurveKeysAreOutOfOrderIsRefusedNamingTheKey) {
    Write("records/effects/tangled.json", R"({"type": "ScaleEffectData", "m_ScaleCurve": {"m_Keys": [
        {"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]}})");
    try {
        LoadSeat("\"effects/tangled\"");
        ADD_FAILURE() << "expected a DataError";
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("effects/tangled.json: /m_ScaleCurve/m_Keys/1/time"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
