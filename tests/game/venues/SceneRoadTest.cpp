// Scene 1 as shipped: the customer road holds what the venues' tracks can open (places, waiting
// places, counters), every period and serving time stays above zero at every level, and the road
// generators draw the ordinary car and the VIP car in the order the VIP bonus expects.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradesData.h"
#include "game/startup/GameComponents.h"
#include "game/venues/Collector.h"
#include "game/venues/FoodDrinkZone.h"
#include "game/venues/FoodDrinkZoneGroup.h"
#include "game/venues/ParkingZone.h"
#include "game/venues/TicketOfficeZone.h"
#include "support/GameFixture.h"

namespace {

using game::Constants;
using game::UpgradeData;

// How far the tracks without a maximum level are checked.
constexpr int kLevelsChecked = 300;

class SceneRoadTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the scene file is loaded into the scene it
        // provides. Templates named in the file are resolved through m_Libraries.
        GameFixture::SetUp();
        engine::LoadSceneFile(std::filesystem::path(CINEMA_DATA_DIR) / "scenes" / "1.json", GetScene(),
                              m_Libraries.templates);
    }

    // Collects every component of type T in the loaded scene, so a test can check how many there
    // are before it takes one.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        GetScene().FindAll(found);
        return found;
    }

    static const UpgradeData& Track(const game::Zone& zone, const std::string& tag) {
        const game::UpgradesData& tracks = *zone.m_ZoneData->m_UpgradesData;
        for (int i = 0; i < tracks.Count(); ++i) {
            if (tracks.Get(i).GetTag() == tag) return tracks.Get(i);
        }
        // ADD_FAILURE records the error without returning, which a function with a result needs.
        // Track 0 is then returned only to keep the reference valid, so the zone must have at
        // least one track.
        ADD_FAILURE() << zone.GetTag() << " has no track " << tag;
        return tracks.Get(0);
    }
    // A track with no maximum is cut off at kLevelsChecked, so the loops over levels end. Others
    // are followed to their real last level.
    static int LastLevel(const UpgradeData& track) {
        return track.GetMaxLevel() == UpgradeData::c_NoMaxLevel ? kLevelsChecked : track.GetMaxLevel();
    }
    static int MaxReward(const UpgradeData& track) {
        // The reward at the last level is taken as the largest, which holds for tracks that count
        // places and only grow. The cast drops any fraction.
        return static_cast<int>(track.GetRewardByLevel(LastLevel(track)));
    }
    static void ExpectPositiveAtEveryLevel(const UpgradeData& track) {
        for (int level = 0; level <= LastLevel(track); ++level) {
            // ASSERT leaves this helper at the first bad level, so one broken track gives one
            // message instead of hundreds. The calling test goes on.
            ASSERT_GT(track.GetRewardByLevel(level), 0.0) << track.GetTag() << " at level " << level;
        }
    }

private:
    game::GameLibraries m_Libraries{CINEMA_DATA_DIR};
};

TEST_F(SceneRoadTest, TheParkingHoldsEveryPlaceItsTrackOpens) {
    const auto parkings = All<game::ParkingZone>();
    // This has to be an ASSERT, since the next line takes element 0.
    ASSERT_EQ(parkings.size(), 1u);
    const game::ParkingZone& parking = *parkings[0];
    EXPECT_TRUE(parking.m_UnlockAtStart);
    const UpgradeData& slots = Track(parking, Constants::Parking::Tag::c_TagParkingSlot);
    const int visible = parking.m_ParkingSlotsReordorable.Count();
    // The start's places are visible ones; the overflow lot takes every place beyond them.
    EXPECT_GE(visible, static_cast<int>(slots.GetRewardByLevel(0)));
    ASSERT_TRUE(parking.m_UndergroundParkingSlot);
    // A negative capacity would mean an unlimited lot, which the zone refuses at load.
    EXPECT_GE(parking.m_UndergroundParkingSlot->m_Capacity, 0);
    EXPECT_GT(MaxReward(slots), visible);  // the overflow lot is in use by the end of the track
    // The entrance admits a car while an open place (or the overflow lot) has room.
    const game::NodeGroup& entrance = *parking.m_ParkingEntrance;
    // One entry for each visible place plus one for the overflow lot, in both lists. Adding a
    // place to the scene means adding it to the entrance's capacity and to its ways on.
    EXPECT_EQ(entrance.m_CapacityGroup.size(), static_cast<size_t>(visible + 1));
    EXPECT_EQ(entrance.m_Nexts.size(), static_cast<size_t>(visible + 1));
    ExpectPositiveAtEveryLevel(Track(parking, Constants::Parking::Tag::c_TagParkingRoadRate));
    EXPECT_TRUE(parking.m_FocusPoint);
}

TEST_F(SceneRoadTest, TheOfficeLineHasOneMorePlaceThanItsTrackOpens) {
    const auto offices = All<game::TicketOfficeZone>();
    ASSERT_EQ(offices.size(), 1u);
    const game::TicketOfficeZone& office = *offices[0];
    EXPECT_EQ(office.m_SaleSpots.size(), 2u);
    const UpgradeData& places = Track(office, Constants::TicketOffice::Tag::c_TagQueueSlots);
    // The line keeps one place more than the track can open: if the track ended at 6, the line
    // would need 7. Extending the track therefore means extending the line in the scene.
    EXPECT_EQ(office.m_WaitLine->GetQueueSlots().Count(), MaxReward(places) + 1);
    ExpectPositiveAtEveryLevel(Track(office, Constants::TicketOffice::Tag::c_TagCheckRate));
}

TEST_F(SceneRoadTest, TwoStandsEachHoldEveryCounterTheirTrackOpens) {
    const auto groups = All<game::FoodDrinkZoneGroup>();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0]->m_Zones.size(), 2u);
    for (const engine::Ref<game::Zone>& zone : groups[0]->m_Zones) {
        // The cast is to a reference, so a zone of another type throws and fails the test instead
        // of giving null.
        const auto& stand = dynamic_cast<const game::FoodDrinkZone&>(*zone);
        // Both stands go through the same checks, so the name tells which one a failure belongs
        // to.
        SCOPED_TRACE(stand.GetSceneObject().GetName());
        EXPECT_TRUE(stand.m_UnlockAtStart);
        // The match is exact: a spare counter that the track can never open fails as well as a
        // missing one.
        EXPECT_EQ(static_cast<int>(stand.m_SaleSpots.size()),
                  MaxReward(Track(stand, Constants::FoodDrink::Tag::c_TagSaleSpots)));
        ExpectPositiveAtEveryLevel(Track(stand, Constants::FoodDrink::Tag::c_TagDeliverRate));
    }
}

TEST_F(SceneRoadTest, TheFirstGeneratorDrawsTheOrdinaryCarThenTheVipCarAtWeightZero) {
    const game::ParkingZone& parking = *All<game::ParkingZone>()[0];
    ASSERT_EQ(parking.m_GeneratorNode.size(), 2u);
    // Both generators must keep the same order, since the cars are told apart by index: entry 0 is
    // level 0, entry 1 is level 1.
    for (const auto& generator : parking.m_GeneratorNode) {
        ASSERT_EQ(generator->m_AgentsToGenerate.size(), 2u);
        const auto& ordinary = generator->m_AgentsToGenerate[0];
        const auto& vip = generator->m_AgentsToGenerate[1];
        EXPECT_EQ(ordinary.m_Agent->m_AgentLevel, 0);
        EXPECT_GT(ordinary.m_Weight, 0);
        EXPECT_EQ(vip.m_Agent->m_AgentLevel, 1);
        // At weight 0 the VIP car has no share in the draw as shipped, while its entry already
        // stands in the list for the bonus to use.
        EXPECT_EQ(vip.m_Weight, 0);
        for (const auto& entry : generator->m_AgentsToGenerate) {
            EXPECT_EQ(entry.m_Agent->GetSceneObject().GetTag(), "Car");
            // The parking needs the Collector on each car it may receive, and the load fails for a
            // template without one.
            EXPECT_TRUE(entry.m_Agent->GetSceneObject().GetComponent<game::Collector>());
        }
    }
}

}  // namespace
