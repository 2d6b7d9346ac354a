// The zone panel's view and its buy buttons, on the game's own panel over a probe zone: opening and
// closing, the tutorial's lock and restrictions, and the buttons' squeeze and icon bump.
#include "game/interface/InterfaceView.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "game/core/CurrencyManager.h"
#include "game/interface/MainCamera.h"
#include "game/interface/PanelFixture.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace {

class InterfaceViewTest : public testsupport::PanelFixture {
protected:
    // Calls the zone's click handler directly, with no finger or raycast involved, then gives the
    // view a frame to settle.
    void Open() {
        Zone().OnClick();
        RunFrames(1);
    }
    engine::SceneObject& Backdrop() { return Find("Backdrop"); }
    // Reads x alone, which is enough for a squeeze or bump that scales the axes alike.
    float ScaleOf(engine::SceneObject& object) { return object.GetLocalScale().x; }
};

TEST_F(InterfaceViewTest, ATapOnAZoneOpensItsPanelOverTheBackdropWithItsThreeTracks) {
    // The fixture has already called Show on the view, so showing the view must leave the panel
    // itself hidden until a zone is tapped.
    EXPECT_FALSE(IsShown("Panel"));
    EXPECT_FALSE(IsShown("Backdrop"));
    Open();
    EXPECT_EQ(View().GetShownZone(), &Zone());
    EXPECT_TRUE(IsShown("Backdrop"));
    EXPECT_EQ(Find("Panel/Content/Top/Title").GetComponent<engine::TextLabel>()->GetText(), "Top_Title");
    // A sprite tag followed by the cost at level 0: 30 + 10 x 0 = 30.
    EXPECT_EQ(Find("Panel/Content/Right/Buy/Price").GetComponent<engine::TextLabel>()->GetText(), "<sprite=0>30");
    EXPECT_FALSE(IsShown("Panel/Content/Top/Buy/Hand"));
}

TEST_F(InterfaceViewTest, TheBackdropClosesThePanelAndReportsTheExitOnceButNotWhileLocked) {
    int exits = 0;
    View().OnExitMenu.Add([&exits] { ++exits; });
    Open();
    View().LockMenu();
    ButtonOf(Backdrop()).Press();
    EXPECT_TRUE(IsShown("Panel"));
    EXPECT_TRUE(IsShown("Backdrop"));
    EXPECT_EQ(exits, 0);

    View().UnlockMenu();
    ButtonOf(Backdrop()).Press();
    ButtonOf(Backdrop()).Release(true);
    RunFrames(1);
    EXPECT_FALSE(IsShown("Panel"));
    EXPECT_FALSE(IsShown("Backdrop"));
    EXPECT_EQ(View().GetShownZone(), nullptr);
    EXPECT_FALSE(game::MainCamera::Instance()->IsFocus()) << "the camera is released";
    // The counter spans the locked press as well, so 1 also shows that the locked press was
    // dropped and not kept for the unlock.
    EXPECT_EQ(exits, 1);
}

TEST_F(InterfaceViewTest, APressOnTheWorldOnlyHidesThePanel) {
    int exits = 0;
    View().OnExitMenu.Add([&exits] { ++exits; });
    Open();
    // With no backdrop over it (the scene's is screen-wide), a finger can reach the world.
    Backdrop().SetActive(false);
    engine::Input::SetScreenSize(540, 960);
    engine::ScriptedInput finger;
    finger.Drag({270, 300}, {270, 500}, 6);
    // The first scripted step is the press, so the panel is checked before the finger has moved.
    finger.FeedNextFrame();
    RunFrames(1);
    EXPECT_FALSE(IsShown("Panel")) << "the press itself hides it";
    while (finger.HasPending()) {
        finger.FeedNextFrame();
        RunFrames(1);
    }
    engine::Input::NewFrame();
    // Hiding the panel by a press on the world is not an exit: OnExitMenu stays silent through the
    // whole drag, unlike a close by the backdrop.
    EXPECT_EQ(exits, 0);
}

TEST_F(InterfaceViewTest, UnselectableButtonsIgnorePressesEvenWhenAffordableAndTheSelectableOneShowsItsHand) {
    Open();
    View().MakeAllButtonUnselectable();
    // Must follow the blanket call, which would otherwise take the exemption away again. Index 1
    // is "Left", the second entry in the probe's upgrade list.
    View().MakeButtonIDSelectable(1);
    // The balance change refreshes the panel: every button is affordable and shows as such.
    AddMoney(1000);
    EXPECT_TRUE(IsShown("Panel/Content/Left/Buy/Hand"));
    EXPECT_FALSE(IsShown("Panel/Content/Top/Buy/Hand"));
    EXPECT_FALSE(IsShown("Panel/Content/Right/Buy/Hand"));
    // 1000 covers the 10 for Top and the 30 for Right, so a refused tap here is due to the
    // selection and not to the price.
    Tap(Buy("Top"));
    Tap(Buy("Right"));
    EXPECT_EQ(Level("Top"), 0);
    EXPECT_EQ(Level("Right"), 0);
    Tap(Buy("Left"));
    EXPECT_EQ(Level("Left"), 1);
    // 1000 - 20: the two ignored taps must not have cost anything either.
    EXPECT_DOUBLE_EQ(Balance(), 980);

    View().MakeAllButtonSelectable();
    EXPECT_FALSE(IsShown("Panel/Content/Left/Buy/Hand"));
    Tap(Buy("Top"));
    EXPECT_EQ(Level("Top"), 1);
}

TEST_F(InterfaceViewTest, RepeatedPressesNeverLeaveAButtonSmallerThanItWas) {
    AddMoney(55);  // 10 + 15 + 20, and 10 to spare
    Open();
    // The four taps cost 10, 15, 20 and 25. The first two leave 30 of the 55, which is then wiped
    // out, and the 45 added afterwards pays for the last two exactly.
    engine::SceneObject& top = Buy("Top");
    Tap(top);
    EXPECT_LT(ScaleOf(top), 1.0f) << "squeezed";
    // Unaffordable, then affordable again, in the middle of a squeeze.
    Tap(top);
    AddMoney(-Balance());
    AddMoney(45);
    Tap(top);
    EXPECT_LT(ScaleOf(top), 1.0f);
    // Hidden in the middle of a squeeze and shown again.
    View().OnClick();
    Open();
    EXPECT_FLOAT_EQ(ScaleOf(top), 1.0f);
    Tap(top);
    RunFrames(10);
    EXPECT_EQ(Level("Top"), 4);
    EXPECT_FLOAT_EQ(ScaleOf(top), 1.0f);
    // The size a squeeze returns to must stay 1. If a press took the current, squeezed scale as
    // the new base, repeated taps would shrink the button for good.
    EXPECT_EQ(top.GetComponent<game::UIFullUpgradeButton>()->GetBaseScale(), glm::vec3(1.0f));
}

TEST_F(InterfaceViewTest, EachPurchaseBumpsTheCategorysIcon) {
    AddMoney(100);
    Open();
    engine::SceneObject& icon = Find("Panel/Content/Left/Icon");
    Tap(Buy("Left"));
    EXPECT_GT(ScaleOf(icon), 1.0f);
    // Ten frames are enough for the bump to run out and the icon to return to its own size.
    RunFrames(10);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1.0f);
}

}  // namespace

namespace {

TEST_F(InterfaceViewTest, ThePanelsCloseButtonClosesItAsTheBackdropDoesAndNotWhileLocked) {
    int exits = 0;
    View().OnExitMenu.Add([&exits] { ++exits; });
    Open();
    engine::Button& close = ButtonOf(Find("Panel/Close"));
    View().LockMenu();
    // A full press and release, so the lock is tested against a complete click.
    close.Press();
    close.Release(true);
    EXPECT_TRUE(IsShown("Panel")) << "the tutorial keeps it open";
    View().UnlockMenu();
    close.Press();
    close.Release(true);
    RunFrames(1);
    EXPECT_FALSE(IsShown("Panel"));
    EXPECT_FALSE(IsShown("Backdrop"));
    EXPECT_EQ(exits, 1);
}

TEST_F(InterfaceViewTest, AButtonTheBalanceDoesNotCoverTurnsFromTheBuyGreenToTheWaitingGrey) {
    Open();
    const auto colorOf = [&](const char* category) { return Buy(category).GetComponent<engine::Image>()->GetColor(); };
    const glm::vec4 green{0.22f, 0.68f, 0.33f, 1.0f}, grey{0.36f, 0.39f, 0.47f, 1.0f};
    // Nothing is affordable on an empty balance: every face waits, at half opacity.
    for (const char* category : {"Top", "Left", "Right"}) {
        EXPECT_EQ(colorOf(category), grey) << category;
        EXPECT_FLOAT_EQ(Buy(category).GetComponent<engine::UIGroup>()->GetAlpha(), 0.5f) << category;
    }
    // No frame runs before the colours are read again, so the buttons must be refreshed by the
    // balance change itself and not by a later update.
    game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, 1000);
    for (const char* category : {"Top", "Left", "Right"}) EXPECT_EQ(colorOf(category), green) << category;
}

}  // namespace
