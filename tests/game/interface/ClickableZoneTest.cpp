/*
 * Taps the screen where a zone is drawn and follows the tap through the input manager to the
 * zone's selection and the camera's focus. SetUp loads the scene, subscribes to the zones'
 * OnSelect and then initialises the camera. TapOn projects a zone's position with the main camera
 * as it stands at that moment, so a second tap still lands after the camera has moved. The
 * selections gather in m_Selected, which the tests compare along with the camera's focus state.
 */
#include "game/interface/ClickableZone.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/DataSceneFixture.h"
#include "game/economy/ZoneProbe.h"
#include "game/interface/MainCamera.h"

namespace {

// Two open probe zones side by side on the ground, each with its tappable box and its focus point,
// under the game's camera and input manager, as the scene authors them. Which zone heard a tap is
// read from its OnSelect, raised by Zone::OnClick.
class ClickableZoneTest : public testsupport::DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // Must agree with the 540 x 960 that TapOn gives to WorldToScreenPoint; with another size
        // the projected point could miss the box it aims at.
        engine::Input::SetScreenSize(540, 960);
        // The rectangles are 3 units wide around x = -3 and x = 3, so they cover -4.5 to -1.5 and
        // 1.5 to 4.5 and do not overlap.
        LoadObjects(R"({"objects": [
          {"id": "input", "name": "Input", "components": [{"type": "InputManager", "m_ClickableLayer": 256}]},
          {"id": "camera", "name": "Main Camera", "position": [0, 10, -3], "rotation": [60, 0, 0], "components": [
            {"type": "MainCamera", "m_Offset": [0, 9.625, -10], "m_MaxHorizontalBounds": 8}, {"type": "Camera"}]},
          {"id": "left", "name": "Left", "position": [-3, 0, 5], "components": [
            {"type": "ZoneProbe", "m_UnlockAtStart": true, "m_IsSelectable": true, "m_FocusPoint": "leftFocus"},
            {"type": "ClickableZone", "m_HeightLayer": 4, "m_RectClickableScale": [0, 0, 3, 3]}],
           "children": [{"id": "leftFocus", "name": "Left Focus", "position": [0, 10, -8], "rotation": [60, 0, 0],
                         "components": [{"type": "CameraFocusPoint"}]}]},
          {"id": "right", "name": "Right", "position": [3, 0, 5], "components": [
            {"type": "ZoneProbe", "m_UnlockAtStart": true, "m_IsSelectable": true, "m_FocusPoint": "rightFocus"},
            {"type": "ClickableZone", "m_HeightLayer": 4, "m_RectClickableScale": [0, 0, 3, 3]}],
           "children": [{"id": "rightFocus", "name": "Right Focus", "position": [0, 10, -8], "rotation": [60, 0, 0],
                         "components": [{"type": "CameraFocusPoint"}]}]}]})");
        for (const char* name : {"Left", "Right"}) {
            // The name is captured by value and points at a string literal, so it outlives the
            // loop.
            Zone(name).OnSelect.Add([this, name] { m_Selected.push_back(name); });
        }
        game::MainCamera::Instance()->Init();
    }
    void TearDown() override { DataSceneFixture::TearDown(); }

    game::ZoneProbe& Zone(const char* name) { return *GetScene().FindObject(name)->GetComponent<game::ZoneProbe>(); }
    // Taps where the zone's object shows on the screen now.
    void TapOn(const char* name) {
        const engine::Camera& camera = *engine::Camera::GetMain(GetScene());
        const glm::vec3 screen = camera.WorldToScreenPoint(GetScene().FindObject(name)->GetPosition(), {540, 960});
        engine::ScriptedInput input;
        input.Tap({screen.x, screen.y});
        // One scripted step per engine frame, so the input manager handles the steps of the tap
        // one at a time, as it would a real finger.
        while (input.HasPending()) {
            input.FeedNextFrame();
            RunFrames(1);
        }
        engine::Input::NewFrame();
    }

    std::vector<std::string> m_Selected;
};

TEST_F(ClickableZoneTest, TheBoxCoversTheAuthoredRectangleOnTheClickableLayer) {
    LoadObjects(R"({"objects": [{"id": "stand", "name": "Stand", "components": [
        {"type": "ClickableZone", "m_HeightLayer": 2, "m_RectClickableScale": [1, 2, 3, 4]}]}]})");
    const engine::SceneObject& stand = *GetScene().FindObject("Stand");
    const auto* box = stand.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The rectangle reads x, z, width, depth: [1, 2, 3, 4] puts the centre at (1, 0, 2) and makes
    // the box 3 wide and 4 deep.
    EXPECT_EQ(box->GetCenter(), glm::vec3(1, 0, 2));
    EXPECT_EQ(box->GetSize(), glm::vec3(3, 0.5f, 4));
    EXPECT_EQ(stand.GetLayer(), engine::LayerMask::kClickable);
}

TEST_F(ClickableZoneTest, ATapOnAZoneBoxSelectsItAndFocusesTheCameraOnIt) {
    TapOn("Left");
    EXPECT_EQ(m_Selected, (std::vector<std::string>{"Left"}));
    const game::MainCamera& camera = *game::MainCamera::Instance();
    EXPECT_TRUE(camera.IsFocus());
    EXPECT_EQ(camera.GetHardFocusPoint(), GetScene().FindObject("Left Focus"));
}

TEST_F(ClickableZoneTest, TappingAnotherVenueWhileOneIsFocusedSwitchesTheFocus) {
    TapOn("Left");
    // Ten seconds at 60 frames a second let the camera come to rest on the left focus before the
    // right zone is projected.
    RunFrames(600);
    TapOn("Right");
    EXPECT_EQ(m_Selected, (std::vector<std::string>{"Left", "Right"}));
    const game::MainCamera& camera = *game::MainCamera::Instance();
    EXPECT_TRUE(camera.IsFocus()) << "the press left the first focus, the release's tap took the second";
    EXPECT_EQ(camera.GetHardFocusPoint(), GetScene().FindObject("Right Focus"));
    RunFrames(600);
    // A focus point is placed relative to its zone, so the right one ends at x = 3 + 0.
    EXPECT_NEAR(camera.GetSceneObject().GetPosition().x, 3.0f, 1e-3f);
}

}  // namespace
