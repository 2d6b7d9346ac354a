/*
 * Checks that a SelfDestroy component counts its delay in scaled time.
 */
#include "game/widgets/SelfDestroy.h"

#include <gtest/gtest.h>

#include "game/DataSceneFixture.h"

namespace {

class SelfDestroyTest : public testsupport::DataSceneFixture {};

TEST_F(SelfDestroyTest, GoesOnceItsDelayOfScaledTimeHasPassed) {
    engine::Time::SetTimeScale(2.0f);
    LoadObjects(R"({"objects": [{"name": "Spark", "components": [{"type": "SelfDestroy", "m_Delay": 0.5}]}]})");
    const engine::Ref<engine::SceneObject> spark(GetScene().FindObject("Spark"));

    RunFrames(14);  // 0.467 s of scaled time
    EXPECT_TRUE(spark);
    // Sixteen frames at scale 2 make 0.533 s, past the 0.5 s delay, so the Ref reads false.
    RunFrames(2);
    EXPECT_FALSE(spark);
}

}  // namespace
