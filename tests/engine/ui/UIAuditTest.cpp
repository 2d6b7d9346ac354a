/*
 * Builds small screens of buttons, labels and images and checks which pairs the audit reports as
 * overlapping once hidden, nested and allowed ones are left out. The helpers place elements in
 * canvas units under one canvas, and siblings are drawn in the order they are created, so the
 * order of the helper calls decides what covers what. The audit reads the scene anew on each call,
 * so a test may change it and ask again. The last test checks how a rectangle fits its parent, by
 * direct calls and then through the layout walk.
 */
#include "engine/ui/UIAudit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIHitTest.h"
#include "engine/ui/UIOverlapAllowed.h"
#include "support/EngineFixture.h"
#include "support/UiElements.h"

namespace {

using engine::SceneObject;

// A 540 x 960 screen (one canvas unit is half a pixel) with one screen-space canvas.
class UIAuditTest : public testsupport::EngineFixture {
protected:
    static constexpr glm::vec2 kScreen{540.0f, 960.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        m_Canvas = &GetScene().CreateObject("Canvas");
        m_Canvas->AddComponent<engine::Canvas>();
    }

    // `min` counts from the parent's top-left corner, not the screen's; with no parent given, that
    // is the canvas.
    SceneObject& Element(const char* name, glm::vec2 min, glm::vec2 size, SceneObject* parent = nullptr) {
        return testsupport::AddPlacedElement(GetScene(), name, parent ? *parent : *m_Canvas, min, size);
    }
    SceneObject& ButtonAt(const char* name, glm::vec2 min, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = Element(name, min, size, parent);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        return object;
    }
    SceneObject& Label(const char* name, const char* text, glm::vec2 min, glm::vec2 size,
                       SceneObject* parent = nullptr) {
        SceneObject& object = Element(name, min, size, parent);
        auto& label = object.AddComponent<engine::TextLabel>();
        label.SetText(text);
        // Under m_Metrics a character is half the font size wide, so 40 gives the 20 units that
        // the tests reckon with.
        label.SetFontSize(40.0f);
        return object;
    }
    // A full-screen image that takes every tap; `alpha` is its colour's.
    SceneObject& Layer(const char* name, float alpha) {
        SceneObject& object = Element(name, {0, 0}, {1080, 1920});
        object.AddComponent<engine::Image>().SetColor({0, 0, 0, alpha});
        return object;
    }

    // Pairs keep the order the audit returns. The expected strings have the element created first
    // on the left, so the order of creation matters to them.
    std::vector<std::string> Overlaps() {
        std::vector<std::string> pairs;
        for (const engine::UIOverlap& overlap : engine::UIAudit::Overlaps(GetScene(), kScreen, m_Metrics))
            pairs.push_back(overlap.first->GetName() + " & " + overlap.second->GetName());
        return pairs;
    }

    testsupport::FixedTextMetrics m_Metrics{0.2f};
    SceneObject* m_Canvas = nullptr;
};

TEST_F(UIAuditTest, ControlsAndTextsThatShareMoreThanAPixelOverlap) {
    ButtonAt("Buy", {100, 100}, {300, 200});
    // Buy spans x 100 to 400 and y 100 to 300, this one x 380 to 580 and y 80 to 280: they share
    // 20 x 180 units, or 10 x 90 pixels.
    ButtonAt("Missions", {380, 80}, {200, 200});
    ButtonAt("Settings", {400, 400}, {200, 200});  // touches nothing
    ButtonAt("Beside", {600, 400}, {200, 200});    // shares an edge with Settings only
    EXPECT_EQ(Overlaps(), (std::vector<std::string>{"Buy & Missions"}));
}

TEST_F(UIAuditTest, ATextCountsWhereItsGlyphsAreNotWhereItsRectangleIs) {
    // Five characters of 20 units, centred in a rectangle from x 100 to 500: the glyphs span 250 to
    // 350. Left-aligned, they end at 200, short of a button at 230 that the rectangle reaches.
    Label("Caption", "Build", {100, 100}, {400, 60});
    ButtonAt("Star", {300, 100}, {100, 100});
    Label("Left", "Build", {100, 400}, {400, 60})
        .GetComponent<engine::TextLabel>()
        ->SetHorizontalAlignment(engine::TextLabel::HorizontalAlignment::Left);
    ButtonAt("Neighbour", {230, 400}, {100, 100});
    // A caption longer than its rectangle runs under its neighbour: 360 units centred on x 50.
    Label("Long", "Under construction", {0, 700}, {100, 60});
    // The 18 characters run from x -130 to 230, so they reach 30 units into this button though
    // their rectangle ends at 100.
    ButtonAt("Right Of It", {200, 700}, {100, 60});
    EXPECT_EQ(Overlaps(), (std::vector<std::string>{"Caption & Star", "Long & Right Of It"}));
}

TEST_F(UIAuditTest, WhatAButtonHoldsOrAMarkAllowsIsNoFault) {
    SceneObject& buy = ButtonAt("Buy", {100, 100}, {300, 200});
    Label("Price", "12", {0, 0}, {300, 200}, &buy);
    SceneObject& face = ButtonAt("Face", {100, 500}, {300, 200});
    // It has the same rectangle as Face but is its sibling, not its child, so the pair is reported
    // until the mark is added.
    SceneObject& label = Label("Countdown", "00:59", {100, 500}, {300, 200});
    EXPECT_EQ(Overlaps(), (std::vector<std::string>{"Face & Countdown"}));
    label.AddComponent<engine::UIOverlapAllowed>().SetWith(&face);
    EXPECT_TRUE(Overlaps().empty());
}

TEST_F(UIAuditTest, WhatADimLayerOrAnOpaqueSurfaceDrawnLaterHidesDoesNotCount) {
    ButtonAt("Buy", {100, 100}, {300, 200});
    ButtonAt("Missions", {380, 80}, {200, 200});
    SceneObject& popup = Layer("Popup Dim", 0.6f);
    SceneObject& window = Element("Window", {50, 50}, {900, 900}, &popup);
    window.AddComponent<engine::Image>();
    // Placed from the window's corner at (50, 50), so it spans x 750 to 950 and y 50 to 250.
    ButtonAt("Close", {700, 0}, {200, 200}, &window);
    EXPECT_TRUE(Overlaps().empty()) << "both lie under the dim";
    EXPECT_EQ(engine::UIAudit::Widgets(GetScene(), kScreen, m_Metrics).size(), 1u) << "only the close button";

    popup.GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    EXPECT_TRUE(Overlaps().empty()) << "a transparent layer hides nothing, but the opaque window does";
    window.GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(Overlaps(), (std::vector<std::string>{"Buy & Missions"})) << "seen through the window";

    // A button drawn after the dim, as the menu column once was, lies over the popup.
    popup.GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    // Spans x 750 to 950 and y 100 to 300, so it crosses Close from y 100 to 250.
    ButtonAt("Boost", {750, 100}, {200, 200});
    EXPECT_EQ(Overlaps(), (std::vector<std::string>{"Close & Boost"}));
}

TEST_F(UIAuditTest, HiddenFadedAndOffScreenWidgetsAreNotSeen) {
    ButtonAt("Buy", {100, 100}, {300, 200});
    SceneObject& menu = GetScene().CreateObject("Menu", m_Canvas);
    menu.AddComponent<engine::UIGroup>().SetAlpha(0.0f);
    ButtonAt("Missions", {380, 80}, {200, 200}, &menu);
    ButtonAt("Away", {1200, 100}, {200, 200});
    EXPECT_TRUE(Overlaps().empty());
    // No pairs would also be the result if the buttons merely lay apart; the count shows that Buy
    // alone is seen.
    EXPECT_EQ(engine::UIAudit::Widgets(GetScene(), kScreen, m_Metrics).size(), 1u);
}

TEST_F(UIAuditTest, ATextsSizeOnTheScreenFollowsTheCanvasScale) {
    Label("Price", "12", {0, 0}, {300, 100});
    const std::vector<engine::UIWidget> widgets = engine::UIAudit::Widgets(GetScene(), kScreen, m_Metrics);
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_FLOAT_EQ(widgets[0].textPx, 20.0f) << "40 units at half a pixel each";
}

// --- Fitting a parent ---

TEST_F(UIAuditTest, AFittingPanelShrinksAndSlidesIntoItsParentLessTheMargins) {
    // 1080 x 1920 units; the panel asks for 1000 x 1200 at the bottom, margins 200 on top, 40 elsewhere.
    SceneObject& panel = GetScene().CreateObject("Panel", m_Canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Both anchors on one point make the size delta the full size, and the pivot stands the panel
    // on the middle of the bottom edge.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({1000, 1200});
    const engine::Rect parent{{0, 0}, {1080, 1920}};
    EXPECT_FLOAT_EQ(rect.FitScale(parent), 1.0f) << "not fitting: kept as authored";

    // The second margin is the top one. Between the side margins 1000 units are left, exactly the
    // panel's width, so the scale stays 1.
    rect.SetFitInParent(true, {40, 200, 40, 40});
    EXPECT_FLOAT_EQ(rect.FitScale(parent), 1.0f) << "it fits a portrait screen";
    engine::Rect placed = rect.ComputeRect(parent);
    EXPECT_FLOAT_EQ(placed.Max().y, 1880.0f) << "slid up off the bottom margin";

    // A landscape screen: 1100 units high leaves 860 between the margins.
    const engine::Rect wide{{0, 0}, {1885, 1100}};
    // The width leaves 1805 units for 1000, so the height alone sets the scale: 860 / 1200, about
    // 0.717.
    const float fit = rect.FitScale(wide);
    EXPECT_FLOAT_EQ(fit, 860.0f / 1200.0f);
    // With the fit passed in as the scale, the bottom stands at 1060 and the 860 units above it
    // reach up to 200.
    placed = rect.ComputeRect(wide, glm::vec2(1.0f), glm::vec2(fit));
    EXPECT_FLOAT_EQ(placed.min.y, 200.0f);
    EXPECT_FLOAT_EQ(placed.size.x, 1000.0f * fit);
    EXPECT_FLOAT_EQ(placed.min.x + placed.size.x * 0.5f, 942.5f) << "still centred";

    // The layout walk shrinks what the panel holds with it.
    SceneObject& title = Label("Title", "Parking", {0, 0}, {1000, 100}, &panel);
    engine::Rect titleRect;
    float titleScale = 0.0f;
    // The size is in pixels, about 1200 x 700. At 0.6365 pixels a unit that is close to the 1885 x
    // 1100 units of `wide`, but not exact, hence the tolerances below.
    engine::UIHitTest::Walk(*m_Canvas->GetComponent<engine::Canvas>(), {1885.0f * 0.6365f, 1100.0f * 0.6365f},
                            [&](const engine::UIElement& element) {
                                if (&element.object != &title) return;
                                titleRect = element.rect;
                                titleScale = element.scale.y;
                            });
    EXPECT_NEAR(titleScale, fit, 0.01f);
    EXPECT_NEAR(titleRect.size.x, 1000.0f * fit, 10.0f);
}

}  // namespace
