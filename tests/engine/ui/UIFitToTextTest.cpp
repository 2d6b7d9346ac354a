#include "engine/ui/UIFitToText.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIHitTest.h"
#include "support/EngineFixture.h"
#include "support/UiElements.h"

namespace {

using engine::SceneObject;

class UIFitToTextTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Previous = engine::TextMetrics::InstallForLayout(&m_Metrics);
        SceneObject& canvas = GetScene().CreateObject("Canvas");
        m_Canvas = &canvas.AddComponent<engine::Canvas>();
        // A bubble 1000 wide at the bottom, its text inset 40 each side and 50 top and bottom.
        m_Bubble = &GetScene().CreateObject("Bubble", &canvas);
        auto& rect = m_Bubble->AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({0, -100});
        rect.SetSizeDelta({1000, 380});
        SceneObject& text = GetScene().CreateObject("Text", m_Bubble);
        auto& textRect = text.AddComponent<engine::RectTransform>();
        textRect.SetAnchors({0, 0}, {1, 1});
        textRect.SetSizeDelta({-80, -100});
        m_Label = &text.AddComponent<engine::TextLabel>();
        m_Label->SetFontSize(40.0f);
        m_Label->SetWordWrap(true);
        auto& fit = m_Bubble->AddComponent<engine::UIFitToText>();
        fit.SetText(m_Label);
        fit.SetMinHeight(150.0f);
    }
    void TearDown() override {
        engine::TextMetrics::InstallForLayout(m_Previous);
        EngineFixture::TearDown();
    }

    engine::Rect BubbleRect() {
        engine::Rect found;
        engine::UIHitTest::Walk(*m_Canvas, {1080, 1920}, [&](const engine::UIElement& element) {
            if (&element.object == m_Bubble) found = element.rect;
        });
        return found;
    }

    // Descenders 0.3 deep: a line of one font size, and lines a font size and a fifth apart.
    testsupport::FixedTextMetrics m_Metrics{0.3f};
    const engine::TextMetrics* m_Previous = nullptr;
    engine::Canvas* m_Canvas = nullptr;
    SceneObject* m_Bubble = nullptr;
    engine::TextLabel* m_Label = nullptr;
};

TEST_F(UIFitToTextTest, TheBoxTakesTheHeightOfItsLinesPlusItsInsetsGrowingUpFromItsPivot) {
    // 920 units hold 46 characters of 20: one line of 40 plus the insets, under the minimum.
    m_Label->SetText("One line.");
    engine::Rect rect = BubbleRect();
    EXPECT_FLOAT_EQ(rect.size.y, 150.0f) << "never below the minimum";
    EXPECT_FLOAT_EQ(rect.Max().y, 1820.0f) << "its bottom stays where it is anchored";

    // Three lines: 40 + 2 x 48 + 100.
    m_Label->SetText(std::string(46, 'a') + " " + std::string(46, 'b') + " " + std::string(10, 'c'));
    rect = BubbleRect();
    EXPECT_FLOAT_EQ(rect.size.y, 236.0f);
    EXPECT_FLOAT_EQ(rect.Max().y, 1820.0f);

    // A phrase typed halfway is measured whole, so the box does not grow as it types.
    m_Label->SetMaxVisibleCharacters(3);
    EXPECT_FLOAT_EQ(BubbleRect().size.y, 236.0f);
}

}  // namespace
