// The older zone panel, which no scene uses: a tab per track and one detail area with a buy button.
#include "game/interface/UIZoneCategoriesInterface.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/interface/PanelFixture.h"

namespace {

// The tests reach the panel through the zone's click and button taps, then read labels, levels and
// the balance, so they cover the wiring authored below as well as the panel's own code.
class UIZoneCategoriesInterfaceTest : public testsupport::PanelFixture {
protected:
    void SetUp() override {
        // Calls DataSceneFixture directly, so a SetUp in PanelFixture would not run here; the
        // tracks and the scene come from the two calls below.
        DataSceneFixture::SetUp();
        WriteTracks();
        // The order of m_CategoryButtons decides which track a tab stands for: tab0 gets Top and
        // tab1 gets Left. Each tab names itself as title and button because its label and button
        // sit on the same object.
        LoadScene(R"({"id": "view", "name": "Zone Panel", "components": [{"type": "UIGroup"},
            {"type": "InterfaceView", "m_ZoneViewUpgrade": "panel"}], "children": [
          {"id": "panel", "name": "Panel", "components": [{"type": "UIZoneCategoriesInterface",
             "m_CategoryButtons": ["tab0", "tab1", "tab2"], "m_UpgradeLayout": "details"}], "children": [
            {"id": "tab0", "name": "Tab 0", "components": [{"type": "Button"},
               {"type": "UICategoryButton", "m_Title": "tab0", "m_Button": "tab0"}, {"type": "TextLabel"}]},
            {"id": "tab1", "name": "Tab 1", "components": [{"type": "Button"},
               {"type": "UICategoryButton", "m_Title": "tab1", "m_Button": "tab1"}, {"type": "TextLabel"}]},
            {"id": "tab2", "name": "Tab 2", "components": [{"type": "Button"},
               {"type": "UICategoryButton", "m_Title": "tab2", "m_Button": "tab2"}, {"type": "TextLabel"}]},
            {"id": "details", "name": "Details", "components": [{"type": "UIUpgrade",
               "m_Description": "description", "m_Price": "price", "m_Button": "buy"}], "children": [
              {"id": "description", "name": "Description", "components": [{"type": "TextLabel"}]},
              {"id": "price", "name": "Price", "components": [{"type": "TextLabel"}]},
              {"id": "buy", "name": "Buy", "components": [{"type": "Button"}]}]}]}]})");
    }
    // The path is made of object names, not ids, and must lead to an object with a TextLabel,
    // since the result is used unchecked.
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::TextLabel>()->GetText(); }
    bool CanBuy() { return ButtonOf(Find("Panel/Details/Buy")).IsInteractable(); }
};

TEST_F(UIZoneCategoriesInterfaceTest, TabsSelectATrackWhoseBuyButtonBuysItWhenAffordable) {
    Zone().OnClick();
    EXPECT_EQ(Text("Panel/Tab 0"), "Top_Title") << "as written, untranslated";
    EXPECT_EQ(Text("Panel/Details/Price"), "10");
    EXPECT_FALSE(CanBuy());
    AddMoney(100);
    EXPECT_TRUE(CanBuy());
    Tap(Find("Panel/Tab 1"));
    EXPECT_EQ(Text("Panel/Details/Price"), "20");
    Tap(Find("Panel/Details/Buy"));
    // Two levels at a flat 20 each take 40 of the 100 and bring Left to its maximum.
    Tap(Find("Panel/Details/Buy"));
    EXPECT_EQ(Level("Left"), 2);
    EXPECT_EQ(Level("Top"), 0);
    EXPECT_FALSE(CanBuy()) << "at its maximum";
    Tap(Find("Panel/Details/Buy"));
    // 100 - 2 × 20 = 60, so the third tap neither bought nor charged.
    EXPECT_DOUBLE_EQ(Balance(), 60);

    // Opened again, the panel starts on the first track and buys once a press.
    Zone().OnClick();
    // Opening the panel twice must not hook up the buy button twice: one tap has to give one level
    // of Top and take 10 from the 60.
    Tap(Find("Panel/Details/Buy"));
    EXPECT_EQ(Level("Top"), 1);
    EXPECT_DOUBLE_EQ(Balance(), 50);
}

}  // namespace
