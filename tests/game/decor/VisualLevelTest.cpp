/*
 * Follows a decor level from template to removal: a copy is spawned into a container, Init puts it
 * in a state, and frames are run to see which pieces are shown and at what scale. Spawn comes
 * before any Init, and a further Init moves the same copy on to another state. Effects and the
 * timed removal need frames to advance, so what is checked straight after Init is its immediate
 * result.
 */
#include "game/decor/VisualLevel.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/decor/VisualFixture.h"

namespace {

using game::VisualLevel;
using game::VisualLevelState;

// A kiosk that goes with its level and a sign that persists, both hidden until their level shows them;
// the level itself is plain ("plain") or persistent ("kept").
class VisualLevelTest : public testsupport::VisualFixture {
protected:
    void SetUp() override {
        VisualFixture::SetUp();
        WriteLevel("plain", false, {{"Kiosk"}, {"Sign", true}});
        WriteLevel("kept", true, {{"Kiosk"}, {"Sign", true}});
        m_Container = &GetScene().CreateObject("Container");
        // An offset container makes local and world positions differ, so a copy placed in the
        // wrong space shows up: 1 + 10 = 11 on x.
        m_Container->SetPosition({10.0f, 0.0f, 0.0f});
    }

    // The template must already be written, by SetUp or by the test itself, because its component
    // is dereferenced directly.
    VisualLevel& Spawn(const std::string& name) {
        const auto& levelTemplate = *Templates().Get("templates/visuals/" + name).GetComponent<VisualLevel>();
        return VisualLevel::Spawn(levelTemplate, *m_Container);
    }
    static engine::SceneObject& Piece(VisualLevel& level, const char* name) {
        return *level.GetSceneObject().FindChild(name);
    }
    static bool IsShown(VisualLevel& level, const char* name) { return Piece(level, name).IsActiveSelf(); }
    static float Scale(VisualLevel& level, const char* name) { return Piece(level, name).GetLocalScale().x; }

    engine::SceneObject* m_Container = nullptr;
};

TEST_F(VisualLevelTest, ACopyStandsInTheContainerAtTheTemplatesPlaceWithNoStateYet) {
    VisualLevel& level = Spawn("plain");
    EXPECT_EQ(level.GetSceneObject().GetParent(), m_Container);
    EXPECT_EQ(level.GetSceneObject().GetLocalPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(level.GetSceneObject().GetPosition(), glm::vec3(11.0f, 0.0f, 2.0f));
    EXPECT_FALSE(level.GetState());
    EXPECT_FALSE(IsShown(level, "Kiosk")) << "decor waits for its level's state";
}

TEST_F(VisualLevelTest, ActivatingShowsAtOnceAndThePersistentStateOnlyThePersistentVisuals) {
    VisualLevel& level = Spawn("plain");
    level.Init(VisualLevelState::ACTIVATE);
    // A frame is run so that an effect, had one been started, would already have moved the scale
    // away from 1.
    RunFrames(1);
    EXPECT_TRUE(IsShown(level, "Kiosk"));
    EXPECT_TRUE(IsShown(level, "Sign"));
    EXPECT_EQ(Scale(level, "Kiosk"), 1.0f) << "no effect plays";

    level.Init(VisualLevelState::ACTIVATE_PERSISTENT);
    EXPECT_FALSE(IsShown(level, "Kiosk"));
    EXPECT_TRUE(IsShown(level, "Sign"));
    EXPECT_EQ(level.GetState(), VisualLevelState::ACTIVATE_PERSISTENT);
    RunFrames(400);
    EXPECT_FALSE(level.GetSceneObject().IsPendingDestroy()) << "only a disappearing level goes";
}

TEST_F(VisualLevelTest, AppearingShowsEveryVisualWithItsShowingEffect) {
    VisualLevel& level = Spawn("plain");
    level.Init(VisualLevelState::APPEAR);
    EXPECT_TRUE(IsShown(level, "Kiosk"));
    EXPECT_TRUE(IsShown(level, "Sign"));
    // Ten frames are about 0.17 s, a third of the 0.5 s effect; the 30 that follow bring it to
    // 0.67 s, past the end.
    RunFrames(10);
    EXPECT_GT(Scale(level, "Kiosk"), 0.0f);
    EXPECT_LT(Scale(level, "Kiosk"), 1.0f) << "growing from nothing";
    EXPECT_LT(Scale(level, "Sign"), 1.0f);
    RunFrames(30);
    EXPECT_EQ(Scale(level, "Kiosk"), 1.0f);
    EXPECT_EQ(Scale(level, "Sign"), 1.0f);
}

// A step from a plain level with one persistent visual: the others shrink out and hide, the
// persistent one stays, and 3 s of real time later the whole level is gone, on a clock the speed of
// the game does not change and that a trip to the background moves.
TEST_F(VisualLevelTest, APlainLevelHidesWhatDoesNotPersistThenGoesWholeAfterThreeRealSeconds) {
    struct Case {
        const char* clock;
        int framesJustBefore;        // frames after the DISAPPEAR in which the level is still there
        std::function<void()> wait;  // from there to just past the 3 s
    };
    // At 60 frames a second 179 frames are 2.98 s and 181 are 3.02 s, so the first case brackets
    // the delay. The second runs no frames before the clock jumps.
    const Case cases[] = {
        {"slow game", 179, [this] { RunFrames(2); }},
        {"background", 0,
         [this] {
             engine::Time::AdvanceRealTime(3.0);
             RunFrames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        // gtest has already run SetUp once and will run TearDown once after the body, so tearing
        // down first keeps the calls paired and gives each case a new scene.
        TearDown();
        SetUp();
        // At a quarter speed 179 frames are only about 0.75 s of game time: enough for the 0.5 s
        // shrink, but far from 3 s, so a removal timed by the game clock would come too late and
        // fail.
        engine::Time::SetTimeScale(0.25f);
        VisualLevel& level = Spawn("plain");
        level.Init(VisualLevelState::ACTIVATE);
        // These references turn false once their object is gone, so they can still be tested after
        // the wait, when level no longer refers to a living object.
        const engine::Ref<engine::SceneObject> object(&level.GetSceneObject());
        const engine::Ref<engine::SceneObject> kiosk(&Piece(level, "Kiosk"));
        const engine::Ref<engine::SceneObject> sign(&Piece(level, "Sign"));

        level.Init(VisualLevelState::DISAPPEAR);
        RunFrames(c.framesJustBefore);
        ASSERT_TRUE(object) << "still there before the 3 s";
        if (c.framesJustBefore > 0) {
            EXPECT_FALSE(kiosk->IsActiveSelf()) << "hidden once its shrink ended";
            EXPECT_EQ(kiosk->GetLocalScale().x, 0.0f);
            EXPECT_TRUE(sign->IsActiveSelf());
            EXPECT_EQ(sign->GetLocalScale().x, 1.0f) << "a persistent visual plays no hiding effect";
        }
        c.wait();
        EXPECT_FALSE(object);
        EXPECT_FALSE(sign) << "the persistent visual goes with its level";
    }
}

TEST_F(VisualLevelTest, APersistentLevelStaysWithItsPersistentVisuals) {
    VisualLevel& level = Spawn("kept");
    level.Init(VisualLevelState::ACTIVATE);
    level.Init(VisualLevelState::DISAPPEAR);
    RunFrames(400);
    ASSERT_FALSE(level.GetSceneObject().IsPendingDestroy());
    EXPECT_FALSE(IsShown(level, "Kiosk"));
    EXPECT_TRUE(IsShown(level, "Sign"));
    EXPECT_EQ(level.GetState(), VisualLevelState::DISAPPEAR);
}

TEST_F(VisualLevelTest, AnEmptyEntryIsReportedAndSkipped) {
    Write("templates/visuals/holey.json", R"({"object": {"name": "Holey", "components": [
        {"type": "VisualLevel", "m_Visuals": [null, "kiosk"]}],
        "children": [{"id": "kiosk", "name": "Kiosk", "active": false, "components": [{"type": "Visual"}]}]}})");
    VisualLevel& level = Spawn("holey");
    // Capturing starts after Spawn, so the single expected line comes from Init. The null entry is
    // first in the list, which shows that the pieces after it are still handled.
    engine::LogCapture log;
    level.Init(VisualLevelState::ACTIVATE);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Null ref spotted in Holey"});
    EXPECT_TRUE(IsShown(level, "Kiosk"));
}

}  // namespace
