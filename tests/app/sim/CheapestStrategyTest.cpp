// The cheapest strategy on the probe data (tests/data/zones): Probe 0 and the stand share the save keys
// of their tracks (both are zone 0 with the same track list), so they show the same levels. Price
// costs 10 + 5 L, Speed 20 at most twice; Probe 1 is locked.
#include "app/sim/CheapestStrategy.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/ZoneManager.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/CinemaZoneGroup.h"

#include "game/startup/GameServices.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kZoneData = std::filesystem::path(CINEMA_TEST_DIR) / "data" / "zones";

class CheapestStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = testsupport::MakeTempFolder("cinema-strategy-test");
        m_Game = std::make_unique<app::HeadlessGame>(app::BootSettings{kZoneData, m_Dir});
        m_Game->Launch();
    }
    void TearDown() override {
        m_Game.reset();
        std::filesystem::remove_all(m_Dir);
        game::ResetGameServices();
    }

    static game::CurrencyManager& Currency() { return *game::CurrencyManager::Instance(); }
    static double Balance() { return Currency().GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    static int Level(const std::string& tag, int id, const std::string& track) {
        return game::ZoneManager::Instance()->GetZoneByTag(tag, id)->GetLevelByCategoryTag(track);
    }
    // "price speed" levels of the open zone 0.
    static std::string Levels() {
        return std::to_string(Level("Probe", 0, "Probe_Price")) + " " +
               std::to_string(Level("Probe", 0, "Probe_Speed"));
    }

    std::filesystem::path m_Dir;
    std::unique_ptr<app::HeadlessGame> m_Game;
};

TEST_F(CheapestStrategyTest, BuysTheCheapestOpenLevelOncePerFrameFirstInPanelOrderAmongEqualPrices) {
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 100);
    app::CheapestStrategy strategy;
    strategy.Begin();
    std::vector<std::string> levels;
    for (int frame = 0; frame < 7; ++frame) {
        strategy.OnFrame();
        levels.push_back(Levels());
    }
    // 10, 15, then Price and Speed both at 20 (Price first), Speed again at 20 to its maximum; Price
    // at 25 is more than the 15 left.
    EXPECT_EQ(levels, (std::vector<std::string>{"1 0", "2 0", "3 0", "3 1", "3 2", "3 2", "3 2"}));
    EXPECT_DOUBLE_EQ(Balance(), 15);
    EXPECT_EQ(Level("Probe", 1, "Probe_Price"), 0) << "a locked zone sells nothing";

    // As soon as the balance covers the next price, it is bought.
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10);
    strategy.OnFrame();
    EXPECT_EQ(Levels(), "4 2");
}

TEST_F(CheapestStrategyTest, AFrameWithNothingToBuyAllocatesNothing) {
    app::CheapestStrategy strategy;
    strategy.Begin();
    strategy.OnFrame();
    testsupport::AllocationCounter allocations;
    // Several fresh looks at the tracks included.
    for (int frame = 0; frame < 10 * app::CheapestStrategy::c_RescanFrames; ++frame) strategy.OnFrame();
    EXPECT_EQ(allocations.Count(), 0);
}

// On the project's data: a room being built is watched on every frame, and that look is free too.
TEST(CheapestStrategyRoomTest, AFrameWhileARoomIsBuiltAllocatesNothing) {
    const std::filesystem::path dir = testsupport::MakeTempFolder("cinema-strategy-room-test");
    {
        app::HeadlessGame game(app::BootSettings{CINEMA_DATA_DIR, dir});
        game.Launch();
        game::CinemaZoneGroup* wing = nullptr;
        for (const auto& group : game::ZoneManager::Instance()->m_ZoneGroups) {
            if (auto* found = dynamic_cast<game::CinemaZoneGroup*>(group.Get())) wing = found;
        }
        ASSERT_NE(wing, nullptr);
        game::CinemaRoomZone& room = *wing->GetRoom(1);
        game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency,
                                                       room.GetRoomData()->m_SellPrice);
        ASSERT_TRUE(app::CheapestStrategy::TapRoomButton(room));
        ASSERT_TRUE(room.IsUnderConstruction());

        app::CheapestStrategy strategy;
        strategy.Begin();
        // The frames between two fresh looks: a look at this scene reads the locked rooms' unlock keys,
        // which the zones build as text longer than a short string holds.
        testsupport::AllocationCounter allocations;
        for (int frame = 1; frame < app::CheapestStrategy::c_RescanFrames; ++frame) strategy.OnFrame();
        EXPECT_EQ(allocations.Count(), 0);
        EXPECT_TRUE(room.IsUnderConstruction());
    }
    std::filesystem::remove_all(dir);
    game::ResetGameServices();
}

}  // namespace
