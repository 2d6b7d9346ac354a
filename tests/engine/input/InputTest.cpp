/*
 * Drives the static input state frame by frame and checks which pointer and which phase it
 * reports. NewFrame starts a frame, events then change that frame's state, and queries read it, so
 * the order of calls inside a frame matters. Touches and the mouse meet in the primary pointer,
 * where a finger takes precedence. A press and release within one frame are spread over two, so
 * that code asking once per frame sees both.
 */
#include "engine/input/Input.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"

namespace {

using engine::Input;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    // Input is static and shared by all tests, so it is reset on both sides: a finger or key left
    // down by one test would otherwise show up in the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // The primary pointer's phase after each frame fed by the script, "none" without a pointer.
    static std::vector<std::optional<TouchPhase>> Phases(engine::ScriptedInput& input) {
        std::vector<std::optional<TouchPhase>> phases;
        while (input.HasPending()) {
            input.FeedNextFrame();
            const auto pointer = Input::GetPrimaryPointer();
            phases.push_back(pointer ? std::optional(pointer->phase) : std::nullopt);
        }
        // One more frame after the script runs out, to show whether the pointer is gone once its
        // last event has passed. The result therefore has one entry more than there were frames
        // pending.
        Input::NewFrame();
        phases.push_back(Input::GetPrimaryPointer() ? std::optional(Input::GetPrimaryPointer()->phase) : std::nullopt);
        return phases;
    }
};

TEST_F(InputTest, ADragBeginsMovesEvenlyAndEnds) {
    engine::ScriptedInput input;
    // Three steps over 300 units make 100 per frame: the touch begins at y = 100, then moves to
    // 200, 300 and 400.
    input.Drag({100, 100}, {100, 400}, 3);
    input.FeedNextFrame();
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Began);
    input.FeedNextFrame();
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetPrimaryPointer()->deltaPosition, glm::vec2(0, 100));
    EXPECT_EQ(Input::GetPrimaryPointer()->position, glm::vec2(100, 200));
    // Two frames are already used up, so Phases sees the moves to 300 and 400, the end, and then
    // no pointer. The end has a frame of its own after the last move.
    EXPECT_EQ(Phases(input), (std::vector<std::optional<TouchPhase>>{TouchPhase::Moved, TouchPhase::Moved,
                                                                     TouchPhase::Ended, std::nullopt}));
}

TEST_F(InputTest, ATouchThatEndsInTheFrameItBeganIsSeenBeganThenEnded) {
    Input::NewFrame();
    Input::TouchDown(3, {10, 20});
    Input::TouchUp(3, {10, 20});
    ASSERT_EQ(Input::TouchCount(), 1);
    // The release is already known here but is held back until the next frame. Reporting Ended at
    // once would hide the start from code that waits for Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::NewFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheMouseIsTouchZeroWhenNoFingerIsDown) {
    Input::NewFrame();
    Input::MouseMove({50, 60});
    EXPECT_FALSE(Input::GetPrimaryPointer()) << "hovering is no pointer";
    Input::MouseButton(0, true);
    ASSERT_TRUE(Input::GetPrimaryPointer());
    EXPECT_EQ(Input::GetPrimaryPointer()->fingerId, 0);
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::NewFrame();
    Input::MouseMove({70, 60});
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetPrimaryPointer()->deltaPosition, glm::vec2(20, 0));
    // The mouse button is still held, so both pointers exist and the finger hides the mouse.
    Input::TouchDown(1, {300, 300});
    EXPECT_EQ(Input::GetPrimaryPointer()->position, glm::vec2(300, 300)) << "a finger comes first";

    Input::NewFrame();
    Input::TouchUp(1, {300, 300});
    // The lifted finger needs this frame change to disappear. Only then is the mouse the primary
    // pointer again, so that its own release can be seen.
    Input::NewFrame();
    Input::MouseButton(0, false);
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::NewFrame();
    EXPECT_FALSE(Input::GetPrimaryPointer());
}

TEST_F(InputTest, AClickBetweenTwoFramesIsStillPressedThenReleased) {
    Input::NewFrame();
    Input::MouseButton(0, true);
    // The mouse follows the same rule as a finger: the release waits one frame, so the click is
    // not lost.
    Input::MouseButton(0, false);
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Began);
    Input::NewFrame();
    EXPECT_EQ(Input::GetPrimaryPointer()->phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysCountOnlyInTheFrameTheyWentDown) {
    Input::NewFrame();
    Input::KeyDown(engine::Key::Escape);
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Space));
    // No key release is sent, so it is the new frame alone that clears the flag, even while the
    // key stays down.
    Input::NewFrame();
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Escape));
}

TEST_F(InputTest, TheScreenStartsAsTheReferencePhone) {
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(1080, 1920));
    Input::SetScreenSize(1920, 1080);
    // Aspect is width divided by height, here about 1.78. Whole-number division of the two integer
    // sizes would give 1.
    EXPECT_FLOAT_EQ(Input::Aspect(), 16.0f / 9.0f);
}

}  // namespace
