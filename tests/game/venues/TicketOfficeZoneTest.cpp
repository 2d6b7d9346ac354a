// The ticket office over authored data: the waiting line's places and rewiring, the entry's room,
// the serving time on every sale spot and the ticket payments.
#include "game/venues/TicketOfficeZone.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "game/agents/NodeAgent.h"
#include "game/venues/VenueFixture.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeGroup;
using game::TicketOffice_WaitLine;
using game::TicketOfficeZone;

// An office with two sale spots behind an exit group of capacity 1, and a line of `places` places
// "Place0" (capacity `headCapacity`) to "PlaceN-1", one unit apart.
std::string Office(int places, int headCapacity = 1) {
    std::string children;
    for (int i = 0; i < places; ++i) {
        const std::string n = std::to_string(i);
        // The place is child 0 of its slot and the look is child 1, an order IsShown relies on.
        // For i = 2 this writes slot2 with place2 at z = -2 and look2. Only place 0 takes
        // headCapacity; the others get capacity 1.
        children += std::string(i ? ", " : "") + R"({"id": "slot)" + n + R"(", "name": "Slot)" + n +
                    R"(", "components": [{"type": "QueueSlot", "m_Node": "place)" + n +
                    R"(", "m_UnlockableVisual": "look)" + n + R"("}], "children": [
              {"id": "place)" +
                    n + R"(", "name": "Place)" + n + R"(", "position": [0, 0, )" + std::to_string(-i) +
                    R"(], "components": [{"type": "Node", "m_Capacity": )" + std::to_string(i ? 1 : headCapacity) +
                    R"(}]},
              {"id": "look)" +
                    n + R"(", "name": "Look)" + n + R"(", "components": [{"type": "UnlockableVisual"}]}]})";
    }
    // Both spots are authored with a pass rate of 9, which the serving-time curve (3 - level)
    // never gives, so a test that reads 3 knows the zone wrote it. Door leads straight to spot0
    // and skips the line, while Outside goes through the entry.
    return R"({"id": "group", "name": "Group", "components": [{"type": "ZoneGroup", "m_Zones": ["office"]}],
      "children": [
        {"id": "office", "name": "Office", "components": [{"type": "TicketOfficeZone", "m_UnlockAtStart": true,
          "m_ZoneData": "zones/office", "m_SaleSpots": ["spot0", "spot1"], "m_WaitLine": "line"}]},
        {"id": "line", "name": "Line", "components": [{"type": "TicketOffice_WaitLine", "m_NodeIn": "entry",
          "m_NodeOut": "exit"}], "children": [)" +
           children + R"(]},
        {"id": "entry", "name": "Entry", "position": [0, 0, -20], "components": [{"type": "NodeGroup"}]},
        {"id": "exit", "name": "Exit", "position": [0, 0, 1], "components": [{"type": "NodeGroup", "m_Capacity": 1,
          "m_IncludeSelfInCapacity": true, "m_IncludeSelfInCount": true, "m_Nexts": ["spot0", "spot1"]}]},
        {"id": "door", "name": "Door", "position": [-0.5, 0, 2], "components": [{"type": "Node", "m_Nexts": ["spot0"]}]},
        {"id": "outside", "name": "Outside", "position": [0, 0, -24], "components": [{"type": "Node",
          "m_Nexts": ["entry"]}]},
        {"id": "spot0", "name": "Spot0", "position": [0, 0, 2], "components": [{"type": "NodeQueue", "m_Capacity": 1,
          "m_PassRate": 9, "m_Nexts": ["after"]}]},
        {"id": "spot1", "name": "Spot1", "position": [1, 0, 2], "components": [{"type": "NodeQueue", "m_Capacity": 1,
          "m_PassRate": 9, "m_Nexts": ["after"]}]},
        {"id": "after", "name": "After", "position": [0, 0, 3], "components": [{"type": "Node"}]}]})";
}

class TicketOfficeZoneTest : public testsupport::VenueFixture {
protected:
    TicketOfficeZone& Zone() { return Get<TicketOfficeZone>("Office"); }
    TicketOffice_WaitLine& Line() { return Get<TicketOffice_WaitLine>("Line"); }
    Node& Place(int i) { return Get<Node>("Place" + std::to_string(i)); }
    NodeGroup& Entry() { return Get<NodeGroup>("Entry"); }
    // Child 1 is the look object written by Office; its own active flag is read, whatever the
    // state of its parents.
    bool IsShown(int i) { return FindObject("Slot" + std::to_string(i)).GetChild(1).IsActiveSelf(); }
    // Joins the names in list order, so the comparisons below check the order of the wiring as
    // well as its members.
    static std::string Names(const std::vector<engine::Ref<Node>>& nodes) {
        std::string names;
        for (const auto& node : nodes) names += (names.empty() ? "" : " ") + node->GetSceneObject().GetName();
        return names;
    }
    // The agent is not sent anywhere: a test either enters it into a segment by hand or calls
    // Play. Tests that look customers up by name must give each a different one.
    NodeAgent& Customer(const std::string& name = "Customer") {
        auto& agent = GetScene().CreateObject(name).AddComponent<NodeAgent>();
        agent.m_AgentType = 1;
        return agent;
    }
};

TEST_F(TicketOfficeZoneTest, ARestoreOpensEveryPlaceButTheLastAndRewiresTheLine) {
    // Level 9 asks for more than the six places can give. The last place is kept as the tail, so
    // the restore stops at five open.
    SetLevel("TicketOffice_QueueSlots", 0, 9);
    LoadVenues(Office(6), "Group");
    EXPECT_EQ(Line().GetCurrentActiveSlots(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsShown(i)) << i;
    EXPECT_FALSE(IsShown(5));
    // Newcomers gather on the tail, place 5, and walk up place by place to the exit.
    EXPECT_EQ(Names(Entry().m_Nexts), "Place5");
    // -1 means no limit. The tail takes whoever has been let in, and the entry's capacity is what
    // bounds the line.
    EXPECT_EQ(Place(5).m_Capacity, -1);
    EXPECT_EQ(Names(Place(5).m_Nexts), "Place4");
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(Place(i).m_Capacity, 1);
        EXPECT_EQ(Names(Place(i).m_Nexts), "Place" + std::to_string(i - 1));
    }
    EXPECT_EQ(Names(Place(0).m_Nexts), "Exit");
    // The unlimited tail is left out of the capacity but is part of the count below, since
    // customers standing on it use up room in the line.
    EXPECT_EQ(Names(Entry().m_CapacityGroup), "Exit Place0 Place1 Place2 Place3 Place4");
    EXPECT_EQ(Names(Entry().m_CountGroup), "Exit Place0 Place1 Place2 Place3 Place4 Place5");
    // One for the exit and one for each of places 0 to 4.
    EXPECT_EQ(Entry().GetCapacity(), 6);
}

// At level 0 place 0 already works although its look is hidden: the entry leads to place 1 and
// counts places 0 and 1. The first purchase therefore changes the look and leaves the tail where
// it was.
TEST_F(TicketOfficeZoneTest, TheFirstPurchaseOnlyShowsPlaceZero) {
    LoadVenues(Office(4), "Group");
    EXPECT_FALSE(IsShown(0));
    EXPECT_EQ(Names(Entry().m_Nexts), "Place1");
    EXPECT_EQ(Names(Entry().m_CountGroup), "Exit Place0 Place1");
    // This raises the level, and Upgrade then puts it into effect. The second Upgrade further down
    // comes without another raise and still opens a place, so for this track each of these calls
    // opens one.
    Zone().UpgradeLevelByCategoryTag("TicketOffice_QueueSlots");
    Zone().Upgrade("TicketOffice_QueueSlots");
    EXPECT_TRUE(IsShown(0));
    EXPECT_FALSE(IsShown(1));
    EXPECT_EQ(Names(Entry().m_Nexts), "Place1");
    EXPECT_EQ(Names(Entry().m_CapacityGroup), "Exit Place0");
    EXPECT_EQ(Names(Place(1).m_Nexts), "Place0");
    // The second opens place 1 and moves the tail to place 2.
    Zone().Upgrade("TicketOffice_QueueSlots");
    EXPECT_EQ(Names(Entry().m_Nexts), "Place2");
    // Exit, place 0 and place 1, one customer each.
    EXPECT_EQ(Entry().GetCapacity(), 3);
}

TEST_F(TicketOfficeZoneTest, AFullEntryRefusesAndOneLeaverAdmitsExactlyOne) {
    // One open place gives the entry room for two: the exit and place 0.
    SetLevel("TicketOffice_QueueSlots", 0, 1);
    LoadVenues(Office(4), "Group");
    NodeGroup& exit = Get<NodeGroup>("Exit");
    NodeAgent& first = Customer("First");
    exit.EnterSegment(first);
    // Two counted against a capacity of two, so the entry is full.
    Place(0).EnterSegment(Customer());
    EXPECT_FALSE(Entry().CanBeTargeted());
    exit.LeaveSegment(first);  // toward a sale spot
    EXPECT_TRUE(Entry().CanBeTargeted());
    // The customer stands on the tail, which adds nothing to the capacity but is counted, so the
    // entry is full again at two.
    Place(1).EnterSegment(Customer());  // the tail
    EXPECT_FALSE(Entry().CanBeTargeted());
}

TEST_F(TicketOfficeZoneTest, TheLineHoldsWhatItWasBoughtForOneOutOneInAtEverySize) {
    for (const int open : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::to_string(open) + " places open");
        // SetUp and TearDown are called by hand so that each size loads its own level and venue.
        SetUp();
        SetLevel("TicketOffice_QueueSlots", 0, open);
        LoadVenues(Office(7), "Group");
        // The exit and the open places: the customers the line is for.
        const int holds = 1 + open;
        ASSERT_EQ(Entry().GetCapacity(), holds);
        game::NodeQueue& spot0 = Get<game::NodeQueue>("Spot0");
        game::NodeQueue& spot1 = Get<game::NodeQueue>("Spot1");
        // With both windows locked nobody is served, so the line can only fill up.
        spot0.m_Locked = true;
        spot1.m_Locked = true;
        // A crowd arriving at once, more than the line holds.
        const int crowd = holds + 6;
        for (int i = 0; i < crowd; ++i) {
            NodeAgent& customer = Customer("Customer" + std::to_string(i));
            customer.m_Speed = 10.0f;
            // Behind the door, so that every customer walks toward the office from the first step.
            customer.GetSceneObject().SetPosition({0.0f, 0.0f, -30.0f});
            customer.Play(Get<Node>("Outside"));
        }
        // Counts customers whose node is still Outside. Served customers end at After, a plain
        // node that does not remove them, so the lookup by name keeps working for the whole crowd.
        const auto waitingOutside = [&] {
            int waiting = 0;
            for (int i = 0; i < crowd; ++i) {
                if (Get<NodeAgent>("Customer" + std::to_string(i)).GetNode() == &Get<Node>("Outside")) ++waiting;
            }
            return waiting;
        };
        // The highest count is kept frame by frame, because a line that was overfilled for a
        // moment could look right again by the final check.
        int mostInLine = 0;
        const auto watch = [&](double seconds) {
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                RunFrames(1);
                mostInLine = std::max(mostInLine, Entry().GetCount());
            }
        };
        // Windows locked: the line fills to what it holds, the rest wait outside.
        watch(10);
        EXPECT_EQ(mostInLine, holds);
        EXPECT_EQ(Entry().GetCount(), holds);
        EXPECT_EQ(waitingOutside(), crowd - holds);
        // A window opens: each one served lets one in, never more.
        spot0.m_Locked = false;
        // Ten seconds: three servings of 3 s, the time at level 0, plus one second for walking.
        watch(3.0 * 3 + 1);
        EXPECT_EQ(mostInLine, holds);
        EXPECT_EQ(Entry().GetCount(), holds) << "refilled from outside";
        // A lower bound, as the exact number depends on how long the walks take.
        EXPECT_GE(Zone().GetPaymentCount(), 3);
        EXPECT_EQ(waitingOutside() + Zone().GetPaymentCount() + holds, crowd)
            << "everyone is in the line, served or still outside, and nobody twice";
        TearDown();
    }
    // The test framework calls TearDown once more after the body, so the last one in the loop is
    // followed by a matching SetUp.
    SetUp();
}

TEST_F(TicketOfficeZoneTest, TheServingTimeReachesACustomerBeingServed) {
    LoadVenues(Office(3), "Group");
    EXPECT_FLOAT_EQ(Get<game::NodeQueue>("Spot1").m_PassRate, 3.0f);  // restored: 3 - 0
    NodeAgent& customer = Customer();
    customer.m_Speed = 10.0f;
    // Door is half a unit from spot0, about 0.05 s at speed 10, so after 1.5 s the customer has
    // waited roughly 1.45 of the 3 s and is still held.
    customer.Play(Get<Node>("Door"));
    Advance(1.5);
    EXPECT_EQ(customer.GetNode(), &Get<Node>("Spot0"));
    EXPECT_EQ(customer.GetStatus(), NodeAgent::Status::BLOCKED);
    // Two levels: 1 s, already past for this customer; the price rose too.
    Zone().UpgradeLevelByCategoryTag("TicketOffice_CheckRate");
    Zone().UpgradeLevelByCategoryTag("TicketOffice_CheckRate");
    // One Upgrade applies both levels at once: 3 - 2 = 1 s.
    Zone().Upgrade("TicketOffice_CheckRate");
    // No Upgrade follows for the price: the payment takes it from the level when the customer is
    // served, 1 + 1 = 2.
    Zone().UpgradeLevelByCategoryTag("TicketOffice_Price");
    EXPECT_FLOAT_EQ(Zone().GetCurrentCheckRate(), 1.0f);
    // Shortening the time does not pay by itself; the sale comes with the next frame.
    EXPECT_DOUBLE_EQ(Balance(), 0.0);
    RunFrames(1);
    EXPECT_DOUBLE_EQ(Balance(), 4.0);  // price 2 × 2
    EXPECT_EQ(Zone().GetPaymentCount(), 1);
}

TEST_F(TicketOfficeZoneTest, EarningsArePriceTimesSpotsOverServingTime) {
    LoadVenues(Office(3), "Group");
    // The capture has to exist before GetEarnings, because that call writes the line checked
    // below.
    engine::LogCapture log;
    // Price 1 at level 0, two spots, 3 s per customer. The income factor of 2 is not part of this
    // figure.
    EXPECT_DOUBLE_EQ(Zone().GetEarnings(), 1.0 * 2.0 / 3.0);
    EXPECT_TRUE(log.Contains("TICKET OFFICE EARNINGS : 0.666666666666667"));
}

TEST_F(TicketOfficeZoneTest, AServingTimeThatIsNotPositiveIsLoggedAndReplaced) {
    SetLevel("TicketOffice_CheckRate", 0, 3);  // 3 - 3 = 0 s
    // Opened before the venues load, since the message is logged while the zone is restored.
    engine::LogCapture log;
    LoadVenues(Office(3), "Group");
    // The spots fall back to 1 s, while the earnings below come out as 0 and not as a division by
    // zero.
    EXPECT_FLOAT_EQ(Get<game::NodeQueue>("Spot0").m_PassRate, 1.0f);
    EXPECT_EQ(Zone().GetEarnings(), 0.0);
    EXPECT_TRUE(log.Contains("TicketOffice_CheckRate is not positive"));
}

TEST_F(TicketOfficeZoneTest, ALineTooShortOrWithAnUnlimitedHeadIsRefusedAtLoad) {
    struct Case {
        std::string objects;
        const char* reason;
    };
    // A single place cannot be both the head and the separate tail. Place 0 is summed into the
    // entry's capacity, so its own capacity has to be a real number and not the unlimited -1.
    for (const Case& c : {Case{Office(1), "the line has 1 places (QueueSlot children); it needs at least two"},
                          Case{Office(3, -1), "place 0 (Place0) has capacity -1; it must be 0 or more"}}) {
        try {
            // Only the objects are loaded and no group is initialised, so the refusal has to come
            // from loading itself.
            LoadObjects(R"({"objects": [)" + c.objects + "]}");
            // Without this a load that does not throw would let the case pass unnoticed.
            ADD_FAILURE() << "loaded: " << c.reason;
        } catch (const engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            // The message must also name the object at fault, here Line.
            EXPECT_NE(std::string(error.what()).find("Line"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
