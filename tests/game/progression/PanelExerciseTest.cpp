// The purchases the tutorial pays for, on the game's own panel over a probe zone ("Top" costs
// 10 + 5 L, "Left" 20, "Right" 30 + 10 L): the player already holds money of their own, so the other
// buttons are affordable, yet only the exercised one can be used.
#include "game/progression/PanelExercise.h"

#include <gtest/gtest.h>

#include "game/interface/PanelFixture.h"

namespace {

class PanelExerciseTest : public testsupport::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        AddMoney(100.0);
        m_Exercise.Begin(Zone(), "Top", 0, 3, [this] { ++m_Closed; });
        Zone().OnClick();
        RunFrames(1);
    }
    void TearDown() override {
        m_Exercise.Stop();
        PanelFixture::TearDown();
    }

    bool IsUsable(const std::string& category) {
        const auto* button = Buy(category).GetComponent<game::UIFullUpgradeButton>();
        return button->m_IsClickable && button->IsInteractable();
    }

    game::PanelExercise m_Exercise;
    int m_Closed = 0;
};

TEST_F(PanelExerciseTest, TheTutorialPaysTheNextPriceAfterEachPurchaseButTheLastAndOnlyItsButtonWorks) {
    EXPECT_DOUBLE_EQ(Balance(), 110.0) << "the first level's price";
    EXPECT_EQ(m_Exercise.GetCountStepUpgrade(), 3);
    EXPECT_TRUE(View().IsLocked());
    EXPECT_TRUE(IsShown("Panel/Content/Top/Buy/Hand"));
    EXPECT_FALSE(IsShown("Panel/Content/Left/Buy/Hand"));
    EXPECT_TRUE(IsUsable("Top"));
    EXPECT_FALSE(IsUsable("Left"));
    EXPECT_FALSE(IsUsable("Right"));
    Tap(Buy("Left"));
    EXPECT_EQ(Level("Left"), 0) << "affordable, but not the tutorial's";
    Tap(Find("Backdrop"));
    EXPECT_TRUE(IsShown("Panel")) << "locked until the purchases are made";

    struct Purchase {
        double balance;
        bool isLocked;
    };
    // 110 - 10 + 15, then - 15 + 20, then - 20 and nothing more.
    const Purchase purchases[] = {{115.0, true}, {120.0, true}, {100.0, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("purchase " + std::to_string(i + 1));
        Tap(Buy("Top"));
        EXPECT_EQ(Level("Top"), i + 1);
        EXPECT_DOUBLE_EQ(Balance(), purchases[i].balance);
        EXPECT_EQ(View().IsLocked(), purchases[i].isLocked);
        EXPECT_EQ(IsShown("Panel/Content/Top/Buy/Hand"), purchases[i].isLocked);
        EXPECT_EQ(View().IsExitTutoShown(), !purchases[i].isLocked);
    }
    EXPECT_FALSE(IsUsable("Top"));
    Tap(Buy("Top"));
    EXPECT_EQ(Level("Top"), 3) << "the exercise is over";
    EXPECT_EQ(m_Closed, 0);

    Tap(Find("Backdrop"));
    EXPECT_FALSE(IsShown("Panel"));
    EXPECT_FALSE(View().IsExitTutoShown());
    EXPECT_EQ(m_Closed, 1);
    EXPECT_FALSE(m_Exercise.IsRunning());
}

// Pointing at the button again after a purchase rests it, as a button enabled again always is: a
// hold buys one level, and each of the tutorial's levels takes its own tap.
TEST_F(PanelExerciseTest, AHeldButtonBuysOneLevelAndTheNextTapsBuyTheRest) {
    ButtonOf(Buy("Top")).Press();
    RunFrames(180);
    ButtonOf(Buy("Top")).Release(true);
    RunFrames(1);
    EXPECT_EQ(Level("Top"), 1);
    EXPECT_DOUBLE_EQ(Balance(), 115.0);
    Tap(Buy("Top"));
    Tap(Buy("Top"));
    EXPECT_EQ(Level("Top"), 3);
    EXPECT_DOUBLE_EQ(Balance(), 100.0);
}

}  // namespace
