// The parking over authored data: places opened at restore and purchase, the overflow lot, the
// places' step decor, the counters and the cars' payment routines.
#include "game/venues/ParkingZone.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/ui/TextLabel3D.h"
#include "game/agents/NodeAgent.h"
#include "game/startup/GameManager.h"
#include "game/venues/Collector.h"
#include "game/venues/VenueFixture.h"

namespace {

using game::Collector;
using game::NodeAgent;
using game::ParkingSlot;
using game::ParkingZone;

// A place "PlaceN": anchor "AnchorN", look "LookN", step decor "StepN_0" and "StepN_2" (1 empty).
std::string Place(int n) {
    // The children come in a fixed order the tests rely on by index: 0 the anchor, 1 the look, 2
    // the decor of step 0, 3 the decor of step 2. The null in the middle of m_Steps makes entry 1
    // a real but empty entry, and the last decor starts inactive.
    const std::string i = std::to_string(n);
    return R"({"id": "place)" + i + R"(", "name": "Place)" + i + R"(", "components": [{"type": "ParkingSlot",
        "m_NodeAnchor": "anchor)" +
           i + R"(", "m_UnlockableVisual": "look)" + i + R"(",
        "m_Steps": ["step)" +
           i + R"(_0", null, "step)" + i + R"(_2"]}],
      "children": [{"id": "anchor)" +
           i + R"(", "name": "Anchor)" + i + R"(", "components": [{"type": "NodeAnchor", "m_Capacity": 1}]},
                   {"id": "look)" +
           i + R"(", "name": "Look)" + i + R"(", "components": [{"type": "UnlockableVisual"}]},
                   {"id": "step)" +
           i + R"(_0", "name": "Step)" + i + R"(_0"},
                   {"id": "step)" +
           i + R"(_2", "name": "Step)" + i + R"(_2", "active": false}]})";
}

// The argument is the overflow anchor's authored capacity: 0 leaves the lot shut until the slot
// track fills it, and -1 makes the load fail. The entrance counts cars at all three anchors and in
// the overflow lot.
std::string Parking(int overflowCapacity = 0) {
    return R"({"id": "group", "name": "Group", "components": [{"type": "ZoneGroup", "m_Zones": ["parking"]}],
      "children": [
        {"id": "parking", "name": "Parking", "components": [{"type": "ParkingZone", "m_UnlockAtStart": true,
          "m_ZoneData": "zones/parking", "m_ParkingSlotsReordorable": {"m_Slots": ["place1", "place2", "place3"]},
          "m_UndergroundParkingSlot": "overflow", "m_ParkingEntrance": "entrance",
          "m_BusyPlaceCount": "busy", "m_TotalPlaceCount": "total"}]},
        )" +
           Place(1) + ", " + Place(2) + ", " + Place(3) + R"(,
        {"id": "overflow", "name": "Overflow", "components": [{"type": "NodeAnchor", "m_Capacity": )" +
           std::to_string(overflowCapacity) + R"(}]},
        {"id": "entrance", "name": "Entrance", "components": [{"type": "NodeGroup",
          "m_CountGroup": ["anchor1", "anchor2", "anchor3", "overflow"]}]},
        {"id": "busy", "name": "Busy", "components": [{"type": "TextLabel3D"}]},
        {"id": "total", "name": "Total", "components": [{"type": "TextLabel3D"}]}]})";
}

class ParkingZoneTest : public testsupport::VenueFixture {
protected:
    ParkingZone& Zone() { return Get<ParkingZone>("Parking"); }
    // Open means that the anchor node is unlocked. The look's visibility is a separate state,
    // which the purchase test checks on its own.
    bool IsOpen(int place) { return !Get<game::Node>("Anchor" + std::to_string(place)).m_Locked; }

    // A parked car of `level` standing in the scene (the anchor's reach event calls OnCarPark).
    NodeAgent& Car(int level = 0) {
        // The "Car" tag and the Collector set a car apart from the bare agent used as a passenger
        // below. The counter gives each car its own name.
        engine::SceneObject& object = GetScene().CreateObject("Car " + std::to_string(++m_Cars));
        object.SetTag("Car");
        auto& agent = object.AddComponent<NodeAgent>();
        agent.m_AgentLevel = level;
        object.AddComponent<Collector>();
        return agent;
    }

    int m_Cars = 0;
};

TEST_F(ParkingZoneTest, ARestoreBeyondTheVisiblePlacesFillsTheOverflowLot) {
    // The level is set before the venues load so that the restore reads it. Five places against
    // three visible ones leave 5 - 3 = 2 for the overflow anchor's capacity.
    SetLevel("Parking_Slot", 0, 5);
    LoadVenues(Parking(), "Group");
    RunFrames(1);
    EXPECT_TRUE(IsOpen(1) && IsOpen(2) && IsOpen(3));
    EXPECT_EQ(Get<game::NodeAnchor>("Overflow").m_Capacity, 2);
    EXPECT_EQ(Zone().GetCurrentActiveSlots(), 5);
    EXPECT_EQ(Get<engine::TextLabel3D>("Total").GetText(), "5");
    EXPECT_EQ(Get<engine::TextLabel3D>("Busy").GetText(), "0");
    // The overflow anchor is not among the slot nodes, although its two places count in the total
    // of 5.
    EXPECT_EQ(Zone().GetAllSlotsNode().size(), 3u);
}

TEST_F(ParkingZoneTest, PurchasesOpenThePlacesInListOrder) {
    SetLevel("Parking_Slot", 0, 1);
    LoadVenues(Parking(), "Group");
    EXPECT_TRUE(IsOpen(1));
    EXPECT_FALSE(IsOpen(2));
    EXPECT_FALSE(FindObject("Place2").GetChild(1).IsActiveSelf());  // its look is hidden
    // The level is raised before Upgrade is called, so the zone opens places from the new level of
    // 2. The price test below needs the first call alone.
    Zone().UpgradeLevelByCategoryTag("Parking_Slot");
    Zone().Upgrade("Parking_Slot");
    EXPECT_TRUE(IsOpen(2));
    EXPECT_TRUE(FindObject("Place2").GetChild(1).IsActiveSelf());
    EXPECT_FALSE(IsOpen(3));
    // Two places still fit among the three visible ones, so nothing spills into the overflow lot.
    EXPECT_EQ(Get<game::NodeAnchor>("Overflow").m_Capacity, 0);
}

// Steps [S0, empty, S2]: the nearest non-empty entry at or below the step, the last past the list.
TEST_F(ParkingZoneTest, APlaceShowsTheNearestStepDecorAtOrBelowTheStep) {
    LoadVenues(Parking(), "Group");
    ParkingSlot& place = Get<ParkingSlot>("Place1");
    engine::SceneObject& step0 = FindObject("Place1").GetChild(2);
    engine::SceneObject& step2 = FindObject("Place1").GetChild(3);
    // Step 1 lands on the empty entry and falls back to entry 0. Step 7 is past the three entries,
    // so it ends on entry 2, the last one.
    for (const auto& [step, shows0, shows2] : {std::tuple{0, true, false}, std::tuple{1, true, false},
                                               std::tuple{2, false, true}, std::tuple{7, false, true}}) {
        place.OnUnlockNewStep(step);
        EXPECT_EQ(step0.IsActiveSelf(), shows0) << step;
        EXPECT_EQ(step2.IsActiveSelf(), shows2) << step;
    }
    // A step of the venue reaches every place, whichever track reached it.
    Zone().OnNewStep("Parking_Price", 2);
    EXPECT_TRUE(FindObject("Place3").GetChild(3).IsActiveSelf());
}

TEST_F(ParkingZoneTest, APlaceWithNoDecorAtOrBelowTheStepShowsNothing) {
    LoadVenues(Parking(), "Group");
    ParkingSlot& place = Get<ParkingSlot>("Place1");
    engine::SceneObject& step0 = FindObject("Place1").GetChild(2);
    // With the only decor at entry 1, step 0 finds nothing at or below it. The decor is authored
    // active, so it has to be switched off, not merely left alone.
    place.m_Steps = {nullptr, &step0, nullptr};
    place.OnUnlockNewStep(0);
    EXPECT_FALSE(step0.IsActiveSelf());
    // An empty list must be accepted for any step. The decor is no longer listed here, so it just
    // stays hidden from the call before.
    place.m_Steps.clear();
    place.OnUnlockNewStep(3);
    EXPECT_FALSE(step0.IsActiveSelf());
}

TEST_F(ParkingZoneTest, AParkedCarPaysAtOnceAndEveryPeriodUntilItLeaves) {
    LoadVenues(Parking(), "Group");
    NodeAgent& car = Car();
    Zone().OnCarPark(car);
    EXPECT_DOUBLE_EQ(Balance(), 2.0);  // price 1 × 2
    // A passenger coming back to the anchor, and the car reaching it again, start nothing more.
    NodeAgent& passenger = GetScene().CreateObject("Passenger").AddComponent<NodeAgent>();
    // This agent has neither the tag nor a Collector, and parking it must neither pay nor count as
    // a customer.
    Zone().OnCarPark(passenger);
    Zone().OnCarPark(car);
    EXPECT_DOUBLE_EQ(Balance(), 2.0);
    // The period is 2 s at level 0, so 2.05 s passes exactly one due time with a small margin for
    // frame steps: 2 + 2 = 4.
    Advance(2.05);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
    // Both payments are counted, but the car is one customer however often it pays or reaches the
    // anchor.
    EXPECT_EQ(Zone().GetPaymentCount(), 2);
    EXPECT_EQ(Zone().GetCustomerCount(), 1);
    Zone().OnCarLeave(car);
    EXPECT_FALSE(car.GetSceneObject().GetComponent<Collector>()->IsCollecting());
    // Six seconds would hold three more payments if the routine were still running.
    Advance(6);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
}

// The overflow lot's anchor starts and stops payments as a visible place's does.
TEST_F(ParkingZoneTest, ACarInTheOverflowLotRunsOneRoutineThatStopsWhenItLeaves) {
    LoadVenues(Parking(), "Group");
    NodeAgent& car = Car();
    auto& overflow = Get<game::NodeAnchor>("Overflow");
    // The events are raised on the anchor itself, so this also checks that the zone listens to the
    // overflow lot. A second routine from the repeated event would show as 8 instead of 4 after
    // one period.
    overflow.onNodeReached.Raise(car);
    overflow.onNodeReached.Raise(car);
    Advance(2.05);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
    overflow.onNodePassed.Raise(car);
    Advance(4);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
}

TEST_F(ParkingZoneTest, ADestroyedCarStopsPaying) {
    LoadVenues(Parking(), "Group");
    NodeAgent& car = Car();
    Zone().OnCarPark(car);
    // OnCarLeave is not called here: the car's destruction alone has to end the routine. The
    // payment made on parking stays in the balance.
    GetScene().Destroy(car.GetSceneObject());
    Advance(5);
    EXPECT_DOUBLE_EQ(Balance(), 2.0);
}

TEST_F(ParkingZoneTest, APaymentDueDuringThePauseComesInTheFirstFrameAfterIt) {
    LoadVenues(Parking(), "Group");
    Zone().OnCarPark(Car());
    game::GameManager& game = *game::GameManager::Instance();
    // One second before the pause and three during it put the due time, 2 s, inside the pause. The
    // wait goes on while paused but the payment is held back, and the first frame after Resume
    // makes one payment, not several.
    Advance(1);
    game.Pause();
    Advance(3);
    EXPECT_DOUBLE_EQ(Balance(), 2.0);
    game.Resume();
    RunFrames(1);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
}

TEST_F(ParkingZoneTest, APriceRaisedBetweenPaymentsRaisesTheNextOne) {
    LoadVenues(Parking(), "Group");
    Zone().OnCarPark(Car());
    Advance(1);
    Zone().UpgradeLevelByCategoryTag("Parking_Price");
    EXPECT_DOUBLE_EQ(Balance(), 2.0);
    // 1 + 1.05 s passes the 2 s due time. The price is read when the payment is made, so the raise
    // halfway through the period already counts.
    Advance(1.05);
    EXPECT_DOUBLE_EQ(Balance(), 6.0);  // + price 2 × 2
}

TEST_F(ParkingZoneTest, AVipCarPaysDoubleInBanknotesAndAnOrdinaryCarInCoins) {
    LoadVenues(Parking(), "Group");
    // Level 1 doubles the payment: 1 × 2 × 2 = 4. The ordinary car after it adds 2, and each car
    // plays only its own kind of effect.
    Zone().OnCarPark(Car(1));
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
    EXPECT_EQ(Effects().GetBanknotesCount(), 1);
    EXPECT_EQ(Effects().GetCoinCount(), 0);
    Zone().OnCarPark(Car(0));
    EXPECT_DOUBLE_EQ(Balance(), 6.0);
    EXPECT_EQ(Effects().GetCoinCount(), 1);
}

TEST_F(ParkingZoneTest, APeriodThatIsNotPositiveIsLoggedAndNeverPaysEveryFrame) {
    SetLevel("Parking_Frequency", 0, 3);  // 2 - 3 = -1 s
    LoadVenues(Parking(), "Group");
    engine::LogCapture log;
    // A period of -1 s would give negative earnings, so the result is 0 instead.
    EXPECT_EQ(Zone().GetEarnings(), 0.0);
    Zone().OnCarPark(Car());
    // The routine replaces the bad period with a wait of its own: nothing more is paid by 0.5 s,
    // and exactly one payment has come by 1.05 s.
    Advance(0.5);
    EXPECT_DOUBLE_EQ(Balance(), 2.0);
    Advance(0.55);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);
    EXPECT_TRUE(log.Contains("Parking_Frequency is not positive"));
    EXPECT_TRUE(log.Contains("PARKING EARNINGS : 0"));
}

TEST_F(ParkingZoneTest, EarningsArePriceTimesPlacesOverPeriod) {
    // Slot level 4 means four places, three visible and one in the overflow lot. Price level 2
    // means a price of 3, so 3 × 4 / 2 s = 6.
    SetLevel("Parking_Slot", 0, 4);
    SetLevel("Parking_Price", 0, 2);
    LoadVenues(Parking(), "Group");
    engine::LogCapture log;
    EXPECT_DOUBLE_EQ(Zone().GetEarnings(), 3.0 * 4.0 / 2.0);
    EXPECT_TRUE(log.Contains("PARKING EARNINGS : 6"));
}

TEST_F(ParkingZoneTest, AnUnlimitedOverflowLotIsRefusedAtLoad) {
    try {
        // The load itself must throw: FAIL is reached only if it returns. Any other exception type
        // escapes the catch and fails the test too.
        LoadObjects(R"({"objects": [)" + Parking(-1) + "]}");
        FAIL() << "loaded";
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("the overflow anchor Overflow has capacity -1"), std::string::npos)
            << error.what();
    }
}

TEST_F(ParkingZoneTest, ACarWithoutACollectorIsRefusedAtLoad) {
    // The template has to be on disk before the load. The zone reaches it through its generator's
    // list of agents, so the missing Collector is found before any car is created.
    Write("templates/bare_car.json", R"({"object": {"name": "BareCar", "tag": "Car",
        "components": [{"type": "NodeAgent"}]}})");
    try {
        LoadObjects(R"({"objects": [{"id": "p", "name": "P", "components": [{"type": "ParkingZone",
            "m_GeneratorNode": ["gen"]}]},
          {"id": "gen", "name": "Gen", "components": [{"type": "NodeGenerator",
            "m_AgentsToGenerate": [{"m_Weight": 1, "m_Agent": {"template": "templates/bare_car"}}]}]}]})");
        FAIL() << "loaded";
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("BareCar, which has no Collector"), std::string::npos) << error.what();
    }
}

}  // namespace
