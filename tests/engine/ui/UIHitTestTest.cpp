/*
 * Checks which element a point on the screen hits, and what buttons, toggles, sliders and the back
 * key then do. Some tests ask the raycast directly through HitAt; others queue taps and drags in a
 * scripted input, which Play feeds frame by frame to the event system created in SetUp. Handlers
 * append to a list, so one comparison covers both what was heard and in which order. The list has
 * to be cleared between steps unless the test means it to build up.
 */
#include "engine/ui/UIHitTest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBackControl.h"
#include "engine/ui/UIGroup.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/UiElements.h"

namespace {

using engine::SceneObject;

// A 540 x 960 window (half the reference resolution, so one canvas unit is half a pixel) with a
// screen-space canvas; elements are placed by their rectangle in canvas units.
class UIHitTestTest : public testsupport::EngineFixture {
protected:
    static constexpr glm::vec2 kScreen{540.0f, 960.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        // Kept the same as kScreen, so that scripted pointers and direct raycasts agree on where a
        // point lies.
        engine::Input::SetScreenSize(540, 960);
        GetScene().CreateObject("Events").AddComponent<engine::EventSystem>();
        m_Canvas = &GetScene().CreateObject("Canvas");
        m_Canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override { EngineFixture::TearDown(); }

    // An element with its top-left corner at `min` (canvas units) and that size.
    SceneObject& Element(const char* name, glm::vec2 min, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = testsupport::AddPlacedElement(GetScene(), name, parent ? *parent : *m_Canvas, min, size);
        object.AddComponent<engine::Image>();
        return object;
    }

    // What is hit at a point given in canvas units.
    std::string HitAt(glm::vec2 canvasPoint) {
        // Half a pixel a unit holds for kScreen only, so a test with another screen size has to
        // call Raycast itself, in pixels.
        const auto hit = engine::UIHitTest::Raycast(GetScene(), canvasPoint * 0.5f, kScreen);
        return hit ? hit->object->GetName() : "nothing";
    }

    // Feeds and runs one frame at a time, so the event system sees each step of the script in a
    // frame of its own. The closing NewFrame keeps the last fed frame from still being current
    // when the test goes on.
    void Play(engine::ScriptedInput& input) {
        while (input.HasPending()) {
            input.FeedNextFrame();
            RunFrames(1);
        }
        engine::Input::NewFrame();
    }

    SceneObject* m_Canvas = nullptr;
};

TEST_F(UIHitTestTest, TheTopmostElementUnderThePointWins) {
    Element("Panel", {100, 100}, {600, 600});
    SceneObject& button = Element("Buy", {200, 200}, {200, 100});
    EXPECT_EQ(HitAt({250, 250}), "Buy") << "drawn after the panel, so on top of it";
    EXPECT_EQ(HitAt({150, 150}), "Panel");
    EXPECT_EQ(HitAt({50, 50}), "nothing");
    button.SetActive(false);
    EXPECT_EQ(HitAt({250, 250}), "Panel") << "a hidden element takes no taps";
}

TEST_F(UIHitTestTest, AGroupThatIgnoresTapsLetsThemThroughToWhatLiesBelow) {
    Element("Panel", {0, 0}, {1080, 1920});
    SceneObject& popup = GetScene().CreateObject("Popup", m_Canvas);
    auto& group = popup.AddComponent<engine::UIGroup>();
    SceneObject& inner = GetScene().CreateObject("Inner", &popup);
    // Two levels below the group, so the checks show its flags reaching past direct children.
    Element("Close", {400, 400}, {200, 200}, &inner);
    EXPECT_EQ(HitAt({500, 500}), "Close");

    group.SetReceivesTaps(false);
    EXPECT_EQ(HitAt({500, 500}), "Panel") << "the whole subtree of the group lets taps through";

    group.SetReceivesTaps(true);
    group.SetInteractable(false);
    EXPECT_EQ(HitAt({500, 500}), "Close") << "not interactable still blocks the tap";
    EXPECT_FALSE(engine::UIHitTest::IsInteractable(*GetScene().FindObject("Close")));
}

TEST_F(UIHitTestTest, ALaterCanvasOrAHigherSortOrderIsOnTop) {
    Element("Under", {0, 0}, {1080, 1920});
    SceneObject& overlay = GetScene().CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>();
    Element("Over", {0, 0}, {1080, 1920}, &overlay);
    EXPECT_EQ(HitAt({10, 10}), "Over");
}

TEST_F(UIHitTestTest, StretchedAnchorsFollowTheScreen) {
    SceneObject& bar = GetScene().CreateObject("Bottom Bar", m_Canvas);
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});  // the whole width, at the bottom edge
    rect.SetPivot({0.5f, 1});
    // A width of zero adds nothing to the stretch between the anchors; the height of 200 spans y
    // 1720 to 1920.
    rect.SetSizeDelta({0, 200});
    bar.AddComponent<engine::Image>();
    EXPECT_EQ(HitAt({5, 1915}), "Bottom Bar");
    EXPECT_EQ(HitAt({1075, 1725}), "Bottom Bar");
    EXPECT_EQ(HitAt({540, 1700}), "nothing");
    // A wider screen scales the canvas but the bar still spans it.
    const auto hit = engine::UIHitTest::Raycast(GetScene(), {1190, 955}, {1200, 960});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->GetName(), "Bottom Bar");
}

TEST_F(UIHitTestTest, AButtonClicksOnlyWhenReleasedOverIt) {
    SceneObject& object = Element("Buy", {200, 200}, {200, 100});
    auto& button = object.AddComponent<engine::Button>();
    std::vector<std::string> heard;
    button.OnPress().Add([&] { heard.push_back("press"); });
    button.OnLeave().Add([&] { heard.push_back("leave"); });
    button.OnRelease().Add([&] { heard.push_back("release"); });
    button.OnClick().Add([&] { heard.push_back("click"); });

    engine::ScriptedInput input;
    // Inside the button, which spans x 200 to 400 and y 200 to 300; in pixels the tap lands at
    // (150, 125).
    input.Tap(glm::vec2(300, 250) * 0.5f);
    Play(input);
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "release", "click"}));

    heard.clear();
    // Ends at x 900, well past the right edge at 400. The button that took the press still hears
    // the release.
    input.Drag(glm::vec2(300, 250) * 0.5f, glm::vec2(900, 250) * 0.5f, 4);
    Play(input);
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "leave", "release"})) << "dragged off: no click";

    heard.clear();
    button.SetInteractable(false);
    input.Tap(glm::vec2(300, 250) * 0.5f);
    Play(input);
    EXPECT_TRUE(heard.empty());
}

TEST_F(UIHitTestTest, ATogglesFlipsOnClickAndASliderFollowsTheDrag) {
    auto& toggle = Element("Sound", {0, 0}, {100, 100}).AddComponent<engine::Toggle>();
    auto& slider = Element("Volume", {0, 400}, {1000, 100}).AddComponent<engine::Slider>();
    std::vector<bool> changes;
    toggle.OnValueChanged().Add([&](bool isOn) { changes.push_back(isOn); });

    engine::ScriptedInput input;
    input.Tap({25, 25});
    // (25, 25) in pixels is (50, 50) in canvas units, the toggle's centre. The second tap flips it
    // back, so one script gives both changes.
    input.Tap({25, 25});
    // The slider is 1000 units wide from x 0, so letting go at 750 leaves it at 0.75.
    input.Drag(glm::vec2(100, 450) * 0.5f, glm::vec2(750, 450) * 0.5f, 5);
    Play(input);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_NEAR(slider.GetValue(), 0.75f, 1e-4f);
}

TEST_F(UIHitTestTest, AskingAgainWhileAPointerIsHeldAllocatesNothing) {
    // The event system asks every frame a pointer is down; a second canvas puts the ordering to work.
    Element("Panel", {100, 100}, {400, 400});
    SceneObject& overlay = GetScene().CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>().SetSortOrder(1);
    // This first query must come before the counter starts, as it may fill buffers that later ones
    // reuse. The loop then calls Raycast directly, since HitAt also builds a string.
    ASSERT_EQ(HitAt({200, 200}), "Panel");
    const testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 3; ++frame) engine::UIHitTest::Raycast(GetScene(), {100, 100}, kScreen);
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace

namespace {

TEST_F(UIHitTestTest, AnElementsScaleShrinksItAboutItsPivotWithEverythingUnderIt) {
    // A 200-unit button at (100, 100), its pivot at its centre, with a 50-unit badge at its top left.
    SceneObject& button = Element("Button", {100, 100}, {200, 200});
    button.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    // The position says where the pivot goes, so moving both to the centre leaves the rectangle at
    // 100 to 300 as it was.
    button.GetComponent<engine::RectTransform>()->SetAnchoredPosition({200, 200});
    Element("Badge", {0, 0}, {50, 50}, &button);
    EXPECT_EQ(HitAt({105, 105}), "Badge");
    button.SetLocalScale(glm::vec3(0.5f));
    // Now 100 units about (200, 200), the badge 25 units at its new corner.
    EXPECT_EQ(HitAt({105, 105}), "nothing");
    // The button now spans 150 to 250 and the badge 150 to 175, so (180, 180) is past the badge
    // but still on the button.
    EXPECT_EQ(HitAt({155, 155}), "Badge");
    EXPECT_EQ(HitAt({180, 180}), "Button");
    EXPECT_EQ(HitAt({255, 255}), "nothing");
    std::vector<glm::vec2> scales;
    engine::UIHitTest::Walk(*m_Canvas->GetComponent<engine::Canvas>(), kScreen,
                            [&scales](const engine::UIElement& element) { scales.push_back(element.scale); });
    // The walk visits parents before children: the canvas at 1, then the button, then the badge,
    // which has no scale of its own set and takes the button's.
    EXPECT_EQ(scales, (std::vector<glm::vec2>{glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.5f)}))
        << "text under a scaled element is drawn at its scale";
}

}  // namespace

namespace {

TEST_F(UIHitTestTest, TheBackKeyPressesTheTopmostBackControlOneLayerAtATime) {
    std::vector<std::string> heard;
    auto backControl = [&](const char* name, glm::vec2 min, SceneObject* parent) -> SceneObject& {
        SceneObject& object = Element(name, min, {100, 100}, parent);
        // `name` is copied because the handler outlives this call, while `heard` lives as long as
        // the test.
        object.AddComponent<engine::Button>().OnClick().Add([&heard, name] { heard.push_back(name); });
        object.AddComponent<engine::UIBackControl>();
        return object;
    };
    auto pressBack = [&] {
        // No key-up is sent; starting a new input frame before each key-down makes every call
        // count as a fresh press.
        engine::Input::NewFrame();
        engine::Input::KeyDown(engine::Key::Escape);
        RunFrames(1);
    };
    // It has no UIBackControl, so the back key passes it by.
    Element("Home", {0, 0}, {200, 200}).AddComponent<engine::Button>();
    pressBack();
    EXPECT_TRUE(heard.empty()) << "nothing on the home screen closes";

    SceneObject& panel = Element("Backdrop", {0, 0}, {1080, 1920});
    panel.AddComponent<engine::Button>().OnClick().Add([&] { heard.push_back("Backdrop"); });
    panel.AddComponent<engine::UIBackControl>();
    SceneObject& popup = Element("Dim", {0, 0}, {1080, 1920});
    SceneObject& close = backControl("Close", {800, 100}, &popup);
    // A control under the popup's dim is out of reach, even marked.
    backControl("Under", {100, 100}, &panel);
    pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"Close"}));

    // The handlers only record the click, so the test hides each layer by hand before pressing
    // again.
    popup.SetActive(false);
    pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"Close", "Under"})) << "the panel's own cross, above its backdrop";
    close.SetActive(false);
    // Child 0 is Under, the panel's only child; hiding it leaves the backdrop as the topmost
    // control.
    panel.GetChild(0).SetActive(false);
    pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"Close", "Under", "Backdrop"}));

    panel.AddComponent<engine::UIGroup>().SetReceivesTaps(false);
    pressBack();
    EXPECT_EQ(heard.size(), 3u) << "a panel still fading in takes no taps and no back key";
}

TEST_F(UIHitTestTest, F11AsksForFullScreenAndAgainForTheWindow) {
    // The first press leaves the window and the second returns to it, so no full-screen state is
    // left behind.
    for (const bool expected : {true, false}) {
        engine::Input::NewFrame();
        engine::Input::KeyDown(engine::Key::F11);
        RunFrames(1);
        EXPECT_EQ(engine::Application::IsFullscreen(), expected);
    }
}

}  // namespace
