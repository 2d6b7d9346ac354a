#include "game/interface/InputManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/IClickable.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;
using game::InputManager;

// Writes the taps it hears into the fixture's log.
class TapProbe : public engine::Component, public game::IClickable {
    ENGINE_COMPONENT(TapProbe)
public:
    std::vector<std::string>* log = nullptr;
    void OnClick() override { log->push_back("tap"); }
};

// A 540 x 960 screen, a camera at the origin looking down +Z and a tappable box ten units ahead of it,
// filling the middle of the screen. Every event of the input manager is written to one log.
class InputManagerTest : public testsupport::EngineFixture {
protected:
    static constexpr glm::vec2 kCentre{270.0f, 480.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::SetScreenSize(540, 960);
        GetScene().CreateObject("Camera").AddComponent<engine::Camera>();
        m_Box = &GetScene().CreateObject("Box");
        m_Box->SetPosition({0, 0, 10});
        m_Box->SetLayer(engine::LayerMask::kClickable);
        m_Box->AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
        m_Box->AddComponent<TapProbe>().log = &m_Log;

        SceneObject& managers = GetScene().CreateObject("Input");
        m_Input = &managers.AddComponent<InputManager>();
        m_Input->OnClick.Add([this] { m_Log.push_back("click"); });
        m_Input->OnDragStart.Add([this] { m_Log.push_back("start"); });
        m_Input->OnDrag.Add([this](glm::vec3 offset) {
            m_Log.push_back("drag");
            m_DragSum += offset;
        });
        m_Input->OnDragEnd.Add([this] { m_Log.push_back("end"); });
    }
    void TearDown() override { EngineFixture::TearDown(); }

    void Play(engine::ScriptedInput& input) {
        while (input.HasPending()) {
            input.FeedNextFrame();
            RunFrames(1);
        }
        engine::Input::NewFrame();
        RunFrames(1);
    }
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        engine::ScriptedInput input;
        input.Drag(from, to, frames);
        Play(input);
    }
    void Tap(glm::vec2 at) {
        engine::ScriptedInput input;
        input.Tap(at);
        Play(input);
    }
    std::string Heard() const {
        std::string joined;
        for (const std::string& event : m_Log) joined += (joined.empty() ? "" : " ") + event;
        return joined;
    }

    // A screen-space canvas whose image covers the top half of the screen.
    void CoverTopHalfWithInterface() {
        SceneObject& canvas = GetScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        SceneObject& image = GetScene().CreateObject("Panel", &canvas);
        auto& rect = image.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 0.5f});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({0, 0});
        image.AddComponent<engine::Image>();
    }

    SceneObject* m_Box = nullptr;
    InputManager* m_Input = nullptr;
    std::vector<std::string> m_Log;
    glm::vec3 m_DragSum{0.0f};
};

struct GestureCase {
    float distancePx;
    int frames;
    const char* heard;
};

TEST_F(InputManagerTest, APressBecomesADragOnlyPastTheThresholdAndOnlyAPressInsideItTaps) {
    // Threshold 10 px (the default); a drag of 50 px in five steps of 10 passes it on the second step.
    const GestureCase cases[] = {
        {3.0f, 1, "click tap"},
        {10.0f, 1, "click tap"},  // the threshold is "more than"
        {50.0f, 5, "click start drag drag drag drag end"},
    };
    for (const GestureCase& gesture : cases) {
        m_Log.clear();
        Drag(kCentre, kCentre + glm::vec2(gesture.distancePx, 0), gesture.frames);
        EXPECT_EQ(Heard(), gesture.heard) << gesture.distancePx << " px";
        EXPECT_EQ(m_Input->GetCurrentState(), game::EInputState::NONE);
    }
}

TEST_F(InputManagerTest, ACanceledTouchEndsItsDragButNeverTaps) {
    for (const float distancePx : {0.0f, 50.0f}) {
        m_Log.clear();
        engine::Input::NewFrame();
        engine::Input::TouchDown(0, kCentre);
        RunFrames(1);
        engine::Input::NewFrame();
        engine::Input::TouchMove(0, kCentre + glm::vec2(distancePx, 0));
        RunFrames(1);
        engine::Input::NewFrame();
        engine::Input::TouchUp(0, kCentre + glm::vec2(distancePx, 0), true);
        RunFrames(1);
        EXPECT_EQ(Heard(), distancePx > 0 ? "click start drag end" : "click") << distancePx << " px";
        EXPECT_EQ(m_Input->GetCurrentState(), game::EInputState::NONE);
    }
}

TEST_F(InputManagerTest, TheDragMovesTheTargetAgainstTheFingerBySensitivityPerScreen) {
    // Sensitivity 1: the whole screen width is one world unit. Steps of 135 px right and 120 px down,
    // all past the threshold, so every step is a drag frame.
    Drag({0, 240}, {540, 720}, 4);
    // Finger to the right: the camera goes left. Finger down the screen: the camera goes forward
    // (+z), so the ground under the finger moves down with it.
    EXPECT_NEAR(m_DragSum.x, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m_DragSum.y, 0.0f);
    EXPECT_NEAR(m_DragSum.z, 0.5f, 1e-5f);
}

TEST_F(InputManagerTest, ATapOffTheClickableLayerOrOnNothingDoesNothing) {
    Tap({10, 10});  // beside the box
    m_Box->SetLayer(engine::LayerMask::kDefault);
    Tap(kCentre);
    EXPECT_EQ(Heard(), "click click");
}

TEST_F(InputManagerTest, AGestureBegunOnTheInterfaceIsIgnoredWholeForAFingerAndForTheMouse) {
    CoverTopHalfWithInterface();
    // A finger: press on the panel, drag down onto the world, release there.
    Drag({270, 200}, {270, 700}, 5);
    EXPECT_EQ(Heard(), "");

    // The mouse, with no touch at all: the same gesture is kept from the world too.
    engine::Input::NewFrame();
    engine::Input::MouseMove({270, 200});
    engine::Input::MouseButton(0, true);
    RunFrames(1);
    for (float y : {400.0f, 700.0f}) {
        engine::Input::NewFrame();
        engine::Input::MouseMove({270, y});
        RunFrames(1);
    }
    engine::Input::NewFrame();
    engine::Input::MouseButton(0, false);
    RunFrames(1);
    EXPECT_EQ(Heard(), "");

    // The next gesture begins on the world and is heard again.
    Tap({270, 700});
    EXPECT_EQ(Heard(), "click tap");
}

}  // namespace

namespace {

TEST_F(InputManagerTest, TheWheelPlaysAVerticalDragThatStopsDeadWhenItStopsTurning) {
    // Sensitivity 1 and 120 px a notch on a 960 px screen: a notch is an eighth of a unit.
    engine::Input::NewFrame();
    engine::Input::MouseMove(kCentre);
    engine::Input::MouseWheel(2.0f);
    RunFrames(1);
    engine::Input::NewFrame();
    RunFrames(1);
    EXPECT_EQ(Heard(), "click start drag drag end") << "a press, the turn, a still frame, the release";
    EXPECT_NEAR(m_DragSum.z, 0.25f, 1e-5f) << "turned away from the player: towards the far end";
    EXPECT_FLOAT_EQ(m_DragSum.x, 0.0f);

    // Over the interface the wheel does nothing.
    m_Log.clear();
    CoverTopHalfWithInterface();
    engine::Input::NewFrame();
    engine::Input::MouseMove({270, 100});
    engine::Input::MouseWheel(-1.0f);
    RunFrames(1);
    EXPECT_EQ(Heard(), "");
}

TEST_F(InputManagerTest, AMouseButtonHeldWhileTheWindowWentAwayNeverTapsOrDragsAfter) {
    engine::Input::NewFrame();
    engine::Input::MouseMove(kCentre);
    engine::Input::MouseButton(0, true);
    RunFrames(1);
    engine::Input::NewFrame();
    engine::Input::CancelPointers();
    RunFrames(1);
    // Back, with the pointer far away and no button down: nothing moves.
    engine::Input::NewFrame();
    engine::Input::MouseMove({270, 900});
    RunFrames(2);
    EXPECT_EQ(Heard(), "click") << "the press was heard, then nothing: no tap, no drag";
    EXPECT_EQ(m_Input->GetCurrentState(), game::EInputState::NONE);
}

}  // namespace
