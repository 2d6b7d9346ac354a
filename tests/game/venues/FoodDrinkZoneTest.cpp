// The food and drinks stands over authored data: counters opening one by one behind the entry, the
// serving time on every counter, and two stands with their own levels, payments and log lines.
#include "game/venues/FoodDrinkZone.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "game/agents/NodeAgent.h"
#include "game/venues/VenueFixture.h"

namespace {

using game::FoodDrinkZone;
using game::NodeQueue;

// Stand `id` ("Stand0"...) with `spots` counters "Stand0 Spot0"... of capacity `capacity`.
std::string Stand(int id, int spots, const std::string& record = "zones/stand", int capacity = 2) {
    // The stand's number goes into every id and name below, so two stands can be loaded side by
    // side and be looked up by name without meeting each other's counters.
    const std::string n = std::to_string(id);
    std::string list;
    std::string children;
    for (int i = 0; i < spots; ++i) {
        const std::string s = n + "_" + std::to_string(i);
        // The separator is written from the second counter on: stand 0 with two spots gives
        // "spot0_0", "spot0_1".
        list += std::string(i ? ", " : "") + "\"spot" + s + "\"";
        // Each counter starts with its own comma because the list is appended right after the
        // entry node, so zero spots still leaves valid JSON. The authored pass rate of 9 matches
        // no serving time expected below, which makes a counter the zone never set show up in
        // Rates.
        children += R"(, {"id": "spot)" + s + R"(", "name": "Stand)" + n + " Spot" + std::to_string(i) +
                    R"(", "components": [{"type": "NodeQueue", "m_Capacity": )" + std::to_string(capacity) +
                    R"(, "m_PassRate": 9}]})";
    }
    // The stand refers to its entry and counters by id while holding them as children, so the ids
    // here and in the child objects must stay the same.
    return R"({"id": "stand)" + n + R"(", "name": "Stand)" + n + R"(", "components": [{"type": "FoodDrinkZone",
        "m_UnlockAtStart": true, "m_ZoneData": ")" +
           record + R"(", "m_NodeIn": "entry)" + n + R"(",
        "m_SaleSpots": [)" +
           list + R"(]}],
      "children": [{"id": "entry)" +
           n + R"(", "name": "Stand)" + n + R"( Entry", "components": [{"type": "NodeGroup"}]})" + children + "]}";
}

// Takes the stands as finished JSON objects and the zones as a list of quoted ids naming those
// same objects. The order of the ids matters to the tests: with "stand0", "stand1" they expect
// zone ids 0 and 1.
std::string Group(const std::string& stands, const std::string& zones) {
    return R"({"id": "group", "name": "Group", "components": [{"type": "FoodDrinkZoneGroup", "m_Zones": [)" + zones +
           R"(]}], "children": [)" + stands + "]}";
}

class FoodDrinkZoneTest : public testsupport::VenueFixture {
protected:
    // This hides the JSON builder of the same name inside the tests, which is why they write
    // ::Stand for the text and Stand for the loaded component.
    FoodDrinkZone& Stand(int id) { return Get<FoodDrinkZone>("Stand" + std::to_string(id)); }
    // Reads the counters in list order whether they are open or not, so a closed counter with a
    // stale serving time is seen too.
    static std::vector<float> Rates(const FoodDrinkZone& stand) {
        std::vector<float> rates;
        for (const auto& spot : stand.m_SaleSpots) rates.push_back(spot->m_PassRate);
        return rates;
    }
    // Counts by each counter's own active flag, which leaves the state of its parents out of the
    // result.
    static int Shown(const FoodDrinkZone& stand) {
        int shown = 0;
        for (const auto& spot : stand.m_SaleSpots) shown += spot->GetSceneObject().IsActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(FoodDrinkZoneTest, ARestoreBeyondTheCountersOpensThemAllAndPurchasesThenOnlyRefreshTheRate) {
    // The arguments are the track, the zone id and the level; level 6 is more than the four
    // counters built on the next line.
    SetLevel("Food&Drinks_SaleSpots", 0, 6);
    LoadVenues(Group(::Stand(0, 4), R"("stand0")"), "Group");
    FoodDrinkZone& stand = Stand(0);
    EXPECT_EQ(stand.GetCurrentActiveSpots(), 4);
    EXPECT_EQ(Shown(stand), 4);
    EXPECT_EQ(stand.m_NodeIn->m_Nexts.size(), 4u);
    // The entry's capacity is the sum over the open counters: 4 × 2 = 8.
    EXPECT_EQ(stand.m_NodeIn->GetCapacity(), 8);
    // The serving time goes from 4 to 3 with this level. With all the counters open already, the
    // purchase that follows has nothing left to add to the entry's next nodes and must still leave
    // 3 on each counter.
    stand.UpgradeLevelByCategoryTag("Food&Drinks_DeliverRate");
    stand.UpgradeLevelByCategoryTag("Food&Drinks_SaleSpots");
    stand.Upgrade("Food&Drinks_SaleSpots");
    EXPECT_EQ(stand.GetCurrentActiveSpots(), 4);
    EXPECT_EQ(stand.m_NodeIn->m_Nexts.size(), 4u);
    EXPECT_EQ(Rates(stand), (std::vector<float>{3, 3, 3, 3}));
}

// The counters get the serving time whichever track the record lists first.
TEST_F(FoodDrinkZoneTest, CountersOpenWithTheServingTimeWhateverTheTrackOrder) {
    // Holds the serving time track ahead of the counters track. A zone that applied its tracks
    // strictly in list order could pass with one record and fail with the other, hence a stand on
    // each.
    Write("records/upgrades/stand_rate_first.json", R"({"type": "UpgradesData", "m_Upgrades": [
        "upgrades/Food&Drinks_DeliverRate", "upgrades/Food&Drinks_SaleSpots", "upgrades/Food&Drinks_Quality"]})");
    Write("records/zones/stand_rate_first.json",
          R"({"type": "ZoneData", "m_Tag": "Food&Drinks", "m_UpgradesData": "upgrades/stand_rate_first"})");
    // Both stands get the same two levels, so the record is the one thing that differs between
    // them.
    SetLevel("Food&Drinks_SaleSpots", 0, 2);
    SetLevel("Food&Drinks_DeliverRate", 0, 1);
    SetLevel("Food&Drinks_SaleSpots", 1, 2);
    SetLevel("Food&Drinks_DeliverRate", 1, 1);
    LoadVenues(Group(::Stand(0, 3) + ", " + ::Stand(1, 3, "zones/stand_rate_first"), R"("stand0", "stand1")"), "Group");
    for (int id : {0, 1}) {
        EXPECT_EQ(Shown(Stand(id)), 2) << id;
        // Three values are expected although two counters are shown: the closed one carries the
        // serving time as well.
        EXPECT_EQ(Rates(Stand(id)), (std::vector<float>{3, 3, 3})) << id;
    }
    // A counter opened by a purchase serves at the current time at once.
    Stand(0).UpgradeLevelByCategoryTag("Food&Drinks_DeliverRate");
    // The new serving time is already in force when the third counter opens, so it must start at 2
    // and not at the 3 it was restored with.
    Stand(0).UpgradeLevelByCategoryTag("Food&Drinks_SaleSpots");
    Stand(0).Upgrade("Food&Drinks_SaleSpots");
    EXPECT_EQ(Shown(Stand(0)), 3);
    EXPECT_EQ(Rates(Stand(0)), (std::vector<float>{2, 2, 2}));
}

TEST_F(FoodDrinkZoneTest, TwoStandsKeepTheirOwnLevelsPaymentsAndLogLines) {
    // The level belongs to zone 1 alone, so the payment below shows whose quality was read.
    SetLevel("Food&Drinks_Quality", 1, 4);
    LoadVenues(Group(::Stand(0, 2) + ", " + ::Stand(1, 2), R"("stand0", "stand1")"), "Group");
    EXPECT_EQ(Stand(0).GetZoneID(), 0);
    EXPECT_EQ(Stand(1).GetZoneID(), 1);
    auto& customer = GetScene().CreateObject("Customer").AddComponent<game::NodeAgent>();
    // The purchase is reported directly, without a customer walking through the queue, so the
    // payment depends on the stand alone.
    Stand(1).OnSnackBought(customer);
    EXPECT_DOUBLE_EQ(Balance(), 10.0);  // quality 5 × 2
    EXPECT_EQ(Stand(0).GetPaymentCount(), 0);
    EXPECT_EQ(Stand(1).GetPaymentCount(), 1);
    // The capture has to exist before the GetEarnings calls, whose log lines are checked at the
    // end.
    engine::LogCapture log;
    EXPECT_DOUBLE_EQ(Stand(0).GetEarnings(), 0.0);  // no counter open
    // The level changes after loading and no Upgrade call follows, yet the estimate must take the
    // two counters into account.
    SetLevel("Food&Drinks_SaleSpots", 1, 2);
    // Quality 5 times 2 counters over a serving time of 4 gives 2.5.
    EXPECT_DOUBLE_EQ(Stand(1).GetEarnings(), 5.0 * 2.0 / 4.0);
    EXPECT_TRUE(log.Contains("SNACK 0 EARNINGS : 0"));
    EXPECT_TRUE(log.Contains("SNACK 1 EARNINGS : 2.5"));
}

TEST_F(FoodDrinkZoneTest, AnUnlimitedCounterIsRefusedAtLoad) {
    try {
        LoadObjects(R"({"objects": [)" + Group(::Stand(0, 2, "zones/stand", -1), R"("stand0")") + "]}");
        // FAIL ends the test here if loading went through; it does not raise a DataError, so the
        // handler below sees the loader's own refusal.
        FAIL() << "loaded";
    } catch (const engine::DataError& error) {
        // The message has to give the counter's index, its object name and the capacity, so that
        // the author of the data can find the entry.
        EXPECT_NE(std::string(error.what()).find("sale spot 0 (Stand0 Spot0) has capacity -1"), std::string::npos)
            << error.what();
    }
}

}  // namespace
