#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EvaluatesBetweenKeysAsACubicHermiteCurveAndHoldsItsEnds) {
    // Rises from 0 to 2 over [1, 3] with flat ends, then falls to 1 at 4 leaving 2 with slope -1.
    const AnimationCurve curve({{1, 0, 0, 0}, {3, 2, 0, -1}, {4, 1, 0, 0}});
    struct Case {
        float time;
        float value;
    };
    const Case cases[] = {
        {-5.0f, 0.0f},            // before the first key
        {1.0f, 0.0f},             // on the first key
        {2.0f, 1.0f},             // flat tangents: a smooth step, halfway at half time
        {1.5f, 2.0f * 0.15625f},  // 3s² − 2s³ at s = 0.25
        {3.0f, 2.0f},             // on a key
        {3.5f, 1.375f},           // h00·2 + h10·(−1) + h01·1 = 1 − 0.125 + 0.5: the slope counts
        {4.0f, 1.0f},             // on the last key
        {9.0f, 1.0f},             // after it
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

TEST(AnimationCurveTest, TangentsAreSlopesPerUnitOfTimeWhateverTheSegmentLength) {
    // A straight line of slope 1 over a segment of length 4 stays straight.
    const AnimationCurve line({{0, 0, 1, 1}, {4, 4, 1, 1}});
    EXPECT_NEAR(line.Evaluate(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.0f), 3.0f, 1e-5f);
    const AnimationCurve linear = AnimationCurve::Linear(0, 10, 2, 0);
    EXPECT_NEAR(linear.Evaluate(0.5f), 7.5f, 1e-5f);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5f);
}

TEST(AnimationCurveTest, ACurveWithoutKeysIsZeroAndOneKeyIsConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.3f, 7, 5, 5}}).Evaluate(0.0f), 7.0f);
    EXPECT_EQ(AnimationCurve({{0.3f, 7, 5, 5}}).Evaluate(2.0f), 7.0f);
}

TEST(AnimationCurveTest, FindsTheFirstKeyThatDoesNotComeAfterTheOneBefore) {
    EXPECT_EQ(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}).FindKeyOutOfOrder(), -1);
    EXPECT_EQ(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}}).FindKeyOutOfOrder(), 2) << "a repeated time";
    EXPECT_EQ(AnimationCurve({{0.5f, 0, 0, 0}, {0.2f, 1, 0, 0}}).FindKeyOutOfOrder(), 1);
}

TEST(AnimationCurveTest, IsAuthoredAsKeysInJsonAndAMisspeltFieldIsAnError) {
    AnimationCurve curve;
    const auto json = engine::ParseJsonText(R"({"m_Keys": [
        {"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}]})",
                                            "curve.json");
    engine::JsonFieldReader::Read(curve, json, {}, {"curve.json"});
    ASSERT_EQ(curve.GetKeys().size(), 2u);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);

    const auto misspelt = engine::ParseJsonText(R"({"m_Keys": [{"time": 0, "vaule": 1}]})", "curve.json");
    try {
        engine::JsonFieldReader::Read(curve, misspelt, {}, {"curve.json"});
        ADD_FAILURE() << "a misspelt key field must not be ignored";
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("/m_Keys/0/vaule"), std::string::npos) << error.what();
    }
}

}  // namespace
