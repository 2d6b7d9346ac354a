// The saved debug options come back at start only where the scene's debug manager is set to apply them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/core/SaveManager.h"
#include "game/interface/DebugManager.h"
#include "support/EngineFixture.h"

namespace {

class DebugManagerTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        engine::Store::Install(nullptr);
        EngineFixture::TearDown();
    }

    // Writes a saved time scale of 3 before the managers exist, and sets m_Debug on a prototype so
    // that the instantiated copy already carries the flag when its first frame runs.
    void StartWith(bool isDebug) {
        engine::Store::Get().SetFloat(game::SaveManager::c_DebugTimeScaleKey, 3.0f);
        auto managers = engine::SceneObject::CreatePrototype("Managers");
        managers->AddComponent<game::SaveManager>();
        managers->AddComponent<game::DebugManager>().m_Debug = isDebug;
        GetScene().Instantiate(*managers);
        RunFrames(1);
    }
};

TEST_F(DebugManagerTest, WithoutDebugTheSavedOptionsStaySaved) {
    StartWith(false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The saved 3 must outlive a start that did not use it: the key is neither erased nor
    // overwritten with the running scale of 1.
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat(game::SaveManager::c_DebugTimeScaleKey), 3.0f);
}

TEST_F(DebugManagerTest, WithDebugTheSavedOptionsComeBack) {
    StartWith(true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f);
}

}  // namespace
