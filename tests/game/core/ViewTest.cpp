/*
 * Checks the fades of a view through MainMenuView: Show and Hide raise their events at once and
 * start a fade of the UIGroup's alpha, and the group takes taps only when the fade in has ended.
 * Frames drive the fade on scaled time at 60 a second, and listeners count the events for the
 * tests.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

using game::MainMenuView;

class ViewTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& object = GetScene().CreateObject("menu");
        m_Group = &object.AddComponent<engine::UIGroup>();
        m_View = &object.AddComponent<MainMenuView>();
        m_View->OnShow.Add([this] { ++shows; });
        m_View->OnHide.Add([this] { ++hides; });
        m_View->OnTransitionFinished.Add([this] { ++finishes; });
        // One frame lets the view start and settle into its hidden state before a test acts on it.
        RunFrames(1);
    }
    MainMenuView& View() { return *m_View; }
    engine::UIGroup& Group() { return *m_Group; }
    bool IsInteractive() { return Group().IsInteractable() && Group().ReceivesTaps(); }

    int shows = 0, hides = 0, finishes = 0;

private:
    engine::UIGroup* m_Group = nullptr;
    MainMenuView* m_View = nullptr;
};

TEST_F(ViewTest, StartsHiddenAndFadesInOnScaledTime) {
    EXPECT_EQ(Group().GetAlpha(), 0.0f);
    EXPECT_FALSE(IsInteractive());

    engine::Time::SetTimeScale(2.0f);
    View().Show();
    RunFrames(4);  // 4 frames at double speed: 0.1333 of 0.3 s
    EXPECT_NEAR(Group().GetAlpha(), (4.0f / 30.0f) / 0.3f, 1e-4f);
    EXPECT_FALSE(IsInteractive()) << "no taps while fading";
    // Ten frames at double speed make 0.333 s, past the 0.3 s fade.
    RunFrames(6);
    EXPECT_EQ(Group().GetAlpha(), 1.0f);
    EXPECT_TRUE(IsInteractive());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(ViewTest, HidingAHiddenViewStartsNoFadeButStillTellsListeners) {
    View().Hide();
    EXPECT_FALSE(View().IsInTransition());
    EXPECT_EQ(hides, 1);
    RunFrames(30);
    EXPECT_EQ(finishes, 0);
}

TEST_F(ViewTest, ShowingAVisibleViewFadesInAgainFromZero) {
    View().Show();
    RunFrames(30);
    View().Show();
    RunFrames(1);
    // The second Show restarts from 0 instead of keeping full alpha: one frame of the 0.3 s fade
    // gives about 0.056.
    EXPECT_NEAR(Group().GetAlpha(), (1.0f / 60.0f) / 0.3f, 1e-4f);
    EXPECT_EQ(shows, 2);
}

TEST_F(ViewTest, AFadeOfLengthZeroEndsOnTheNextFrame) {
    engine::SceneObject& object = GetScene().CreateObject("instant");
    auto& group = object.AddComponent<engine::UIGroup>();
    struct InstantView : MainMenuView {
        InstantView() { m_FadeInDuration = m_FadeOutDuration = 0.0f; }
    };
    auto& view = object.AddComponent<InstantView>();
    view.Show();
    // Even a zero-length fade needs a frame to finish, so the group is not yet interactable right
    // after Show.
    EXPECT_FALSE(group.IsInteractable());
    RunFrames(1);
    EXPECT_EQ(group.GetAlpha(), 1.0f);
    EXPECT_TRUE(group.IsInteractable() && group.ReceivesTaps());
    view.Hide();
    RunFrames(1);
    EXPECT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_FALSE(group.ReceivesTaps());
}

}  // namespace
