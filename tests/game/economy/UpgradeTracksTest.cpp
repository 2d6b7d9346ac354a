// The upgrade tracks the game ships (data/records/upgrades), read through the real library: the
// rules the venues, the zone and the panels rely on, which a designer retuning a curve could break.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "game/core/Constants.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradesData.h"
#include "game/startup/GameComponents.h"

namespace {

using game::Constants;
using game::UpgradeData;

// How far past the last authored step the unlimited tracks are checked.
constexpr int kLevelsChecked = 300;

class UpgradeTracksTest : public testing::Test {
protected:
    UpgradeTracksTest() { game::RegisterGameRecords(m_RecordTypes); }

    const game::UpgradesData& Venue(const std::string& path) { return m_Records.Get<game::UpgradesData>(path); }
    const UpgradeData& Track(const std::string& venue, const std::string& tag) {
        const game::UpgradesData& tracks = Venue(venue);
        for (int i = 0; i < tracks.Count(); ++i) {
            if (tracks.Get(i).GetTag() == tag) return tracks.Get(i);
        }
        ADD_FAILURE() << venue << " has no track " << tag;
        return tracks.Get(0);
    }

    static int LastLevelChecked(const UpgradeData& track) {
        return track.GetMaxLevel() == UpgradeData::c_NoMaxLevel ? kLevelsChecked : track.GetMaxLevel();
    }

    struct TrackOf {
        const char* venue;
        const std::string& tag;
    };

private:
    engine::RecordRegistry m_RecordTypes;
    engine::RecordLibrary m_Records{m_RecordTypes, std::filesystem::path(CINEMA_DATA_DIR) / "records"};
};

// The panel puts track 0 on top with the step bar; the tutorial presses the parking's button 2, the
// ticket office's button 1 and the room's button 0 (its exercised tracks). Only the top track has
// steps: a zone builds its decor once per leveled track.
TEST_F(UpgradeTracksTest, EachVenueOffersItsThreeTracksInPanelOrderWithStepsOnTheFirstOnly) {
    struct Case {
        const char* venue;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {"upgrades/parking",
         {Constants::Parking::Tag::c_TagParkingPrice, Constants::Parking::Tag::c_TagParkingRoadRate,
          Constants::Parking::Tag::c_TagParkingSlot}},
        {"upgrades/ticket_office",
         {Constants::TicketOffice::Tag::c_TagPrice, Constants::TicketOffice::Tag::c_TagCheckRate,
          Constants::TicketOffice::Tag::c_TagQueueSlots}},
        {"upgrades/food_drinks",
         {Constants::FoodDrink::Tag::c_TagPrice, Constants::FoodDrink::Tag::c_TagDeliverRate,
          Constants::FoodDrink::Tag::c_TagSaleSpots}},
        {"upgrades/cinema_room",
         {Constants::CinemaRoom::Tag::c_TagPrice, Constants::CinemaRoom::Tag::c_TagSeats,
          Constants::CinemaRoom::Tag::c_TagMovieDuration}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.venue);
        const game::UpgradesData& tracks = Venue(c.venue);
        ASSERT_EQ(tracks.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tracks.Get(i).GetTag(), c.tags[static_cast<size_t>(i)]);
            EXPECT_EQ(tracks.Get(i).IsLeveled(), i == 0) << tracks.Get(i).GetTag();
            // Only money is multiplied by the prestige level, so only the price shows it.
            EXPECT_EQ(tracks.Get(i).m_AffectedByPrestigeMultiplier, i == 0) << tracks.Get(i).GetTag();
        }
    }
}

// Venues open one place per purchase and, at load, as many places as the reward says: the two agree
// only if the reward grows by exactly one per level. A venue with no place at all serves nobody.
TEST_F(UpgradeTracksTest, CountsStartWithAPlaceAndGrowByOnePerLevelUpToTheirMaximum) {
    const TrackOf counts[] = {{"upgrades/parking", Constants::Parking::Tag::c_TagParkingSlot},
                              {"upgrades/ticket_office", Constants::TicketOffice::Tag::c_TagQueueSlots},
                              {"upgrades/food_drinks", Constants::FoodDrink::Tag::c_TagSaleSpots},
                              {"upgrades/cinema_room", Constants::CinemaRoom::Tag::c_TagSeats}};
    for (const TrackOf& count : counts) {
        SCOPED_TRACE(count.tag);
        const UpgradeData& track = Track(count.venue, count.tag);
        ASSERT_NE(track.GetMaxLevel(), UpgradeData::c_NoMaxLevel) << "a venue has only so many places";
        EXPECT_GE(track.GetRewardByLevel(0), 1.0);
        for (int level = 0; level < track.GetMaxLevel(); ++level)
            ASSERT_EQ(track.GetRewardByLevel(level + 1) - track.GetRewardByLevel(level), 1.0) << "level " << level;
    }
}

// A period is a divisor of the earnings and a wait: it must stay above 0, and each level bought must
// shorten it, up to a maximum past which a purchase would show no gain.
TEST_F(UpgradeTracksTest, PeriodsStayAboveZeroAndShortenWithEveryLevel) {
    const TrackOf periods[] = {{"upgrades/parking", Constants::Parking::Tag::c_TagParkingRoadRate},
                               {"upgrades/ticket_office", Constants::TicketOffice::Tag::c_TagCheckRate},
                               {"upgrades/food_drinks", Constants::FoodDrink::Tag::c_TagDeliverRate},
                               {"upgrades/cinema_room", Constants::CinemaRoom::Tag::c_TagMovieDuration}};
    for (const TrackOf& period : periods) {
        SCOPED_TRACE(period.tag);
        const UpgradeData& track = Track(period.venue, period.tag);
        ASSERT_NE(track.GetMaxLevel(), UpgradeData::c_NoMaxLevel);
        for (int level = 0; level < track.GetMaxLevel(); ++level) {
            ASSERT_LT(track.GetRewardByLevel(level + 1), track.GetRewardByLevel(level)) << "level " << level;
        }
        EXPECT_GT(track.GetRewardByLevel(track.GetMaxLevel()), 0.0);
    }
}

// Steps every 10 to 25 levels, each one a jump the player sees. Every multiplier is 2 because the
// panel announces a next-step multiplier m as "+(m x 50)%", which is only true for 2.
TEST_F(UpgradeTracksTest, PricesRiseEveryLevelWithAFeltStepEveryTenToTwentyFiveLevels) {
    const TrackOf prices[] = {{"upgrades/parking", Constants::Parking::Tag::c_TagParkingPrice},
                              {"upgrades/ticket_office", Constants::TicketOffice::Tag::c_TagPrice},
                              {"upgrades/food_drinks", Constants::FoodDrink::Tag::c_TagPrice},
                              {"upgrades/cinema_room", Constants::CinemaRoom::Tag::c_TagPrice}};
    for (const TrackOf& price : prices) {
        SCOPED_TRACE(price.tag);
        const UpgradeData& track = Track(price.venue, price.tag);
        for (int level = 0; level <= kLevelsChecked; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const auto [low, high] = track.GetLimitsLevels(level);
            ASSERT_GE(high - low, low == 0 ? 1 : 10);
            ASSERT_LE(high - low, 25);
            ASSERT_EQ(track.GetCurrentBonus(level), 2.0f);
            if (level == 0) continue;
            const double gain = track.GetRewardByLevel(level) / track.GetRewardByLevel(level - 1);
            if (track.IsNewStep(level)) {
                ASSERT_GE(gain, 1.5) << "a step the player feels";
            } else {
                ASSERT_GT(gain, 1.0);
            }
        }
        EXPECT_GE(track.GetLimitsLevels(0).second, 10) << "the first step is a goal, not a gift";
    }
}

TEST_F(UpgradeTracksTest, EveryNextLevelCostsMoreThanTheLastAndStaysAnAmount) {
    for (const char* venue :
         {"upgrades/parking", "upgrades/ticket_office", "upgrades/food_drinks", "upgrades/cinema_room"}) {
        const game::UpgradesData& tracks = Venue(venue);
        for (int i = 0; i < tracks.Count(); ++i) {
            const UpgradeData& track = tracks.Get(i);
            SCOPED_TRACE(track.GetTag());
            EXPECT_GT(track.GetCostByLevel(0), 0.0);
            for (int level = 1; level <= LastLevelChecked(track); ++level) {
                const double cost = track.GetCostByLevel(level);
                ASSERT_TRUE(std::isfinite(cost)) << "level " << level;
                ASSERT_GT(cost, track.GetCostByLevel(level - 1)) << "level " << level;
            }
        }
    }
}

}  // namespace
