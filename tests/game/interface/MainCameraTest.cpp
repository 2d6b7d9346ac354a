/*
 * Checks how the game camera turns drags, zone bounds, venue focus and a followed object into a
 * place to stand. Two values matter: the target, a point on the ground that is clamped to the
 * bounds, and the camera's own position, which eases towards the target plus the offset or towards
 * a focus point. Tests of the target run a frame or none, while tests of the position call Settle
 * first. Some call the camera's input handlers directly, and others feed a scripted finger through
 * the input manager.
 */
#include "game/interface/MainCamera.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/DataSceneFixture.h"

namespace {

using game::MainCamera;

// The camera as the game scene authors it, over two zone groups at depths 5 and 20, on a portrait
// 540 x 960 screen. The tests call Init as the game manager's first frame would.
class MainCameraTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        engine::Input::SetScreenSize(540, 960);
        LoadObjects(R"({"objects": [
          {"id": "services", "name": "Services", "components": [
            {"type": "InputManager", "m_Sensitivity": 10, "m_MinimumDistanceMovement": 10, "m_ClickableLayer": 256},
            {"type": "ZoneManager", "m_ZoneGroups": ["near", "far"]}]},
          {"id": "near", "name": "Near", "position": [0, 0, 5], "components": [{"type": "ZoneGroup"}]},
          {"id": "far", "name": "Far", "position": [0, 0, 20], "components": [{"type": "ZoneGroup"}]},
          {"id": "focus", "name": "Focus", "position": [3, 12, -8], "rotation": [30, 20, 0],
           "components": [{"type": "CameraFocusPoint"}]},
          {"id": "agent", "name": "Agent", "position": [100, 0, 50]},
          {"id": "camera", "name": "Main Camera", "position": [0, 30, -20], "rotation": [55, 0, 0], "components": [
            {"type": "MainCamera", "m_Offset": [0, 30, -20], "m_SmoothStep": 4, "m_InertiaLerp": 4,
             "m_MaxHorizontalBounds": 8},
            {"type": "Camera"}]}]})");
        // Comes after the load, when the zone manager and its groups, whose depths give the z
        // bounds, are in the scene.
        Camera().Init();
    }
    void TearDown() override { DataSceneFixture::TearDown(); }

    // Dereferences the instance, which is null once the camera is destroyed; the last test
    // therefore asks for the instance itself.
    MainCamera& Camera() { return *MainCamera::Instance(); }
    engine::SceneObject& Object(const char* name) { return *GetScene().FindObject(name); }
    glm::vec3 Position() { return Camera().GetSceneObject().GetPosition(); }
    // Long enough for every smoothing rate to settle.
    void Settle() { RunFrames(600); }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(MainCameraTest, TheFreeCameraHeightFollowsTheScreenAspect) {
    struct Screen {
        int width, height;
        float divisor;  // aspect + 0.4
    };
    // 540 / 960 + 0.4 = 0.9625 gives a height of about 31.2, and 600 / 800 + 0.4 = 1.15 gives
    // about 26.1: the wider the screen, the lower the camera.
    for (const Screen screen : {Screen{540, 960, 0.9625f}, Screen{600, 800, 1.15f}}) {
        // Init is not called again, so the camera must pick up a changed screen size while
        // running.
        engine::Input::SetScreenSize(screen.width, screen.height);
        Settle();
        EXPECT_NEAR(Position().y, 30.0f / screen.divisor, 1e-3f) << screen.width << " x " << screen.height;
        // Looking at the near group's depth, the nearest the bounds allow.
        EXPECT_NEAR(Position().z, 5.0f - 20.0f, 1e-3f);
    }
}

TEST_F(MainCameraTest, TheTargetStaysWithinTheHorizontalAndZoneBounds) {
    // x holds the nearest group's depth and y the farthest one's.
    EXPECT_EQ(Camera().GetZoneBounds(), glm::vec2(5, 20));
    Camera().OnMove({100, 0, 100});
    RunFrames(1);
    ExpectNear(Camera().GetTargetPosition(), {8, 0, 20});
    // Large enough to overshoot the opposite bounds from wherever the first move left the target.
    Camera().OnMove({-300, 0, -300});
    RunFrames(1);
    ExpectNear(Camera().GetTargetPosition(), {-8, 0, 5});
}

TEST_F(MainCameraTest, TheFirstScreenLooksAtTheAuthoredStartWithinTheBounds) {
    // The origin unless the scene says otherwise; here a start left of the middle, and one past the
    // bounds, which the free camera brings back in.
    ExpectNear(Camera().GetTargetPosition(), {0, 0, 0});
    // (-5, 0, 12) lies inside x -8 to 8 and z 5 to 20 and is kept; (-50, 0, 0) is pulled to x = -8
    // and z = 5.
    for (const auto& [start, expected] : {std::pair{glm::vec3(-5, 0, 12), glm::vec3(-5, 0, 12)},
                                          std::pair{glm::vec3(-50, 0, 0), glm::vec3(-8, 0, 5)}}) {
        Camera().SetStartTarget(start);
        // Init takes the start over as it is; the frame that follows applies the bounds.
        Camera().Init();
        RunFrames(1);
        ExpectNear(Camera().GetTargetPosition(), expected);
    }
}

TEST_F(MainCameraTest, AfterADragTheCameraGlidesAndOnlyANewDragReplacesTheGlide) {
    Camera().OnMoveStart();
    Camera().OnMove({0.5f, 0, 0});
    const float released = Camera().GetTargetPosition().x;
    Camera().OnMoveEnd();

    RunFrames(1);
    // The first frame adds the whole last drag offset, then the glide fades by u x m_InertiaLerp.
    EXPECT_NEAR(Camera().GetTargetPosition().x, released + 0.5f, 1e-5f);
    // At 60 frames a second the fade is 4 / 60 a frame, so 0.5 becomes about 0.467.
    const float decayed = 0.5f * (1.0f - 4.0f / 60.0f);
    EXPECT_NEAR(Camera().GetInertiaOffset().x, decayed, 1e-5f);
    float previous = Camera().GetTargetPosition().x;
    RunFrames(1);
    // The second frame moves by the already faded offset: a frame first adds the offset to the
    // target and then fades it.
    EXPECT_NEAR(Camera().GetTargetPosition().x - previous, decayed, 1e-5f);

    // A press stops the catch-up, not the glide.
    Camera().OnClick();
    previous = Camera().GetTargetPosition().x;
    RunFrames(1);
    // About 0.436 is due in this frame, so 0.1 leaves a wide margin while still catching a glide
    // that was cut off.
    EXPECT_GT(Camera().GetTargetPosition().x - previous, 0.1f);

    Camera().OnMoveStart();
    Camera().OnMove({-0.25f, 0, 0});
    Camera().OnMoveEnd();
    // Read before a frame has run, so nothing has faded yet, and the old glide must be replaced
    // rather than added to.
    EXPECT_FLOAT_EQ(Camera().GetInertiaOffset().x, -0.25f);
}

TEST_F(MainCameraTest, AScriptedDragPansAgainstTheFingerAndKeepsGliding) {
    const float before = Camera().GetTargetPosition().x;
    engine::ScriptedInput input;
    // 100 px in 5 steps is 20 px a step, past the 10 px threshold from the first one. At
    // sensitivity 10 a step pans 20 / 540 x 10, about 0.37 units.
    input.Drag({300, 480}, {200, 480}, 5);  // the finger moves left
    while (input.HasPending()) {
        input.FeedNextFrame();
        RunFrames(1);
    }
    const float released = Camera().GetTargetPosition().x;
    EXPECT_GT(released, before);
    EXPECT_FALSE(Camera().IsDragging());
    RunFrames(1);
    EXPECT_GT(Camera().GetTargetPosition().x, released);
}

TEST_F(MainCameraTest, AFocusedVenueTakesTheCameraAndTheNextPressReturnsToTheFreeView) {
    engine::SceneObject& focus = Object("Focus");
    Camera().FixCamera(&focus);
    EXPECT_TRUE(Camera().IsFocus());
    Settle();
    ExpectNear(Position(), focus.GetPosition());
    const glm::quat rotation = Camera().GetSceneObject().GetRotation();
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_NEAR(std::abs(glm::dot(rotation, focus.GetRotation())), 1.0f, 1e-4f);

    Camera().OnClick();
    EXPECT_FALSE(Camera().IsFocus());
    // Back to x = 0 at the focus point's depth, on the ground.
    ExpectNear(Camera().GetTargetPosition(), {0, 0, -8 + 20});
    Settle();
    const glm::quat base = glm::quat(glm::radians(glm::vec3(55, 0, 0)));
    EXPECT_NEAR(std::abs(glm::dot(Camera().GetSceneObject().GetRotation(), base)), 1.0f, 1e-4f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    // The target depth of 12 plus the offset of -20: the free view keeps the depth of the focus
    // point it left, but not its x of 3.
    EXPECT_NEAR(Position().z, -8.0f, 1e-3f);
}

TEST_F(MainCameraTest, FollowingClampsToTheBoundsAndWinsOverAVenueFocus) {
    // Locked before the venue focus is set, so following must win even though FixCamera is the
    // later call.
    Camera().LockFocus(&Object("Agent"));  // at x 100, z 50
    Camera().FixCamera(&Object("Focus"));
    Settle();
    EXPECT_NEAR(Camera().GetTargetPosition().x, 8.0f, 1e-5f);
    EXPECT_NEAR(Camera().GetTargetPosition().z, 20.0f, 1e-5f);
    ExpectNear(Position(), {8, 30 / 0.9625f, 0});

    // Unlocked, the camera stops following; resumed, it follows the same agent again.
    Camera().UnlockFocus();
    Object("Agent").SetPosition({-3, 0, 10});
    // The target must stay at 8 although the agent has moved to -3.
    Settle();
    EXPECT_NEAR(Camera().GetTargetPosition().x, 8.0f, 1e-5f);
    // Takes no object: the camera still remembers the agent it was locked to. The target depth
    // expected below is 6, which is 4 short of the agent's 10.
    Camera().ResumeFocus();
    Settle();
    ExpectNear(Position(), {-3, 30 / 0.9625f, 6 - 20});
}

TEST_F(MainCameraTest, TheCameraRunsOnUnscaledTime) {
    // With the scale at 0 scaled time stands still, so a camera that used it would never leave its
    // start.
    engine::Time::SetTimeScale(0.0f);
    Camera().FixCamera(&Object("Focus"));
    Settle();
    ExpectNear(Position(), Object("Focus").GetPosition());
}

TEST_F(MainCameraTest, ADestroyedCameraNoLongerHearsTheInput) {
    GetScene().Destroy(Camera().GetSceneObject());
    // Lets the destruction finish before input is fed. The input manager sits on another object
    // and goes on raising its events, so a handler left subscribed would run on a dead camera.
    RunFrames(1);
    engine::ScriptedInput input;
    input.Drag({300, 480}, {100, 480}, 3);
    while (input.HasPending()) {
        input.FeedNextFrame();
        RunFrames(1);
    }
    EXPECT_EQ(MainCamera::Instance(), nullptr);
}

}  // namespace
