/*
 * Checks that the view is visible without being asked and that its coin bursts add up, reading the
 * particle system directly from the scene.
 */
#include "game/interface/FXView.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/DataSceneFixture.h"

namespace {

class FXViewTest : public testsupport::DataSceneFixture {};

TEST_F(FXViewTest, IsOnScreenFromItsCreationAndBurstsCoinsOnEveryCall) {
    // m_CoinsFX is a path: the id of the object, then the name of its child.
    LoadObjects(R"({"objects": [{"id": "view", "components": [
        {"type": "UIGroup"}, {"type": "FXView", "m_CoinsFX": "view/Coins"}],
        "children": [{"name": "Coins", "components": [{"type": "ParticleSystem", "m_Space": 1, "m_BurstCount": 30}]}]}]})");
    game::FXView& view = *game::FXView::Instance();
    const auto& coins = *GetScene().FindObject("Coins")->GetComponent<engine::ParticleSystem>();
    RunFrames(20);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(view.GetGroup()->GetAlpha(), 1.0f);
    EXPECT_FALSE(coins.IsPlaying()) << "empty until a lump sum is collected";

    // Two calls of 30 make 60, so the second burst adds to the first.
    view.ShowCoinsFX();
    view.ShowCoinsFX();
    EXPECT_TRUE(coins.IsPlaying());
    EXPECT_EQ(coins.GetEmittedCount(), 60);
    EXPECT_EQ(coins.GetSpace(), engine::ParticleSystem::Space::Interface);
}

}  // namespace
