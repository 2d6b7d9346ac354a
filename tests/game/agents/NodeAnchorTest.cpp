/*
 * Drives cars onto a parking anchor and checks that each is held there until its group of
 * passengers has been let out and has come back, or can no longer come back. SetUp builds the
 * graph, the templates and fixed delays, and its handlers record arrivals and created passengers
 * in the members that the tests read. A test normally changes the anchor's settings first, then
 * parks a car with ParkCar and steps frames until a condition holds. SendBack covers the return
 * path alone, with an agent that the anchor did not let out. Times are compared in engine seconds,
 * frame limits in steps of 1/60 s.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "RoadFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeBackToAnchor.h"
#include "game/agents/NodeDestroy.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeAnchor;
using Status = game::NodeAgent::Status;

// Cars drive from Road onto the parking place Anchor and leave for Exit. Passengers appear at Gate,
// walk to Back (10 units, 1 s) and from there straight back to the anchor (about 13 units); passenger
// templates exist for levels 0 and 1. Groups are of 3, the first one let out 1.5 s after the car
// parks and the others 0.5 s apart.
class NodeAnchorTest : public testsupport::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        m_Road = &AddNode("Road", {0.0f, 0.0f, -1.0f});
        m_Anchor = &AddNode<NodeAnchor>("Anchor");
        m_Gate = &AddNode("Gate", {0.0f, 0.0f, 3.0f});
        m_Back = &AddNode<game::NodeBackToAnchor>("Back", {0.0f, 0.0f, 13.0f});
        m_Exit = &AddNode("Exit", {0.0f, 0.0f, -100.0f});
        Link(*m_Road, {m_Anchor});
        Link(*m_Anchor, {m_Exit});
        Link(*m_Gate, {m_Back});
        m_Car = &AddTemplate("Car", 0);
        m_VipCar = &AddTemplate("VipCar", 1);
        m_Guest = &AddTemplate("Guest", 0, 1);
        m_VipGuest = &AddTemplate("VipGuest", 1, 1);
        m_Anchor->m_StartNode = m_Gate;
        m_Anchor->m_AgentsToGenerate = {m_Guest, m_VipGuest};
        // Both ends of each range are equal, so the drawn delays are fixed and creation times can
        // be checked. One 0.5 s delay also runs before the first passenger, hence 1.0 + 0.5 = 1.5
        // s for it.
        m_Anchor->m_StartDelayRange = {1.0f, 1.0f};
        m_Anchor->m_DelayRange = {0.5f, 0.5f};
        // An entry is a group size and its weight. With a single entry every draw gives 3.
        m_Anchor->m_Counts = {{3, 1}};
        // Returning passengers reach this node too, so only agents of type 0 are recorded as
        // parked.
        m_Anchor->onNodeReached.Add([this](NodeAgent& agent) {
            if (agent.m_AgentType == 0) parkedAt[&agent] = engine::Time::TimeSinceStart();
        });
        // Both lists grow in the same handler, so index i means the same passenger in each. It is
        // added before the handlers of the tests, which count on the new passenger being in the
        // list already.
        m_Anchor->OnCreateAgent.Add([this](NodeAgent& passenger) {
            passengers.push_back(&passenger);
            createdAt.push_back(engine::Time::TimeSinceStart());
        });
        Watch(*m_Anchor);
    }

    // Puts a copy of the template on the road and starts it there. The position is set before
    // Play, because Play lets the car set out at once. The reference holds only until the car's
    // object is destroyed.
    NodeAgent& SpawnCar(const NodeAgent& prototype) {
        engine::SceneObject& object = GetScene().Instantiate(prototype.GetSceneObject());
        object.SetPosition(m_Road->GetPosition());
        NodeAgent& car = *object.GetComponent<NodeAgent>();
        car.Play(*m_Road);
        return car;
    }

    // Returns once the arrival handler has recorded the car, or after 60 frames. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; a car that fails
    // to arrive is reported and the test goes on.
    NodeAgent& ParkCar(const NodeAgent& prototype) {
        NodeAgent& car = SpawnCar(prototype);
        EXPECT_TRUE(RunUntil([&] { return parkedAt.contains(&car); }, 60));
        return car;
    }

    // A stranger walking from Back to the anchor with the anchor saved that the test gives it.
    NodeAgent& SendBack(NodeAgent* car) {
        NodeAgent& agent = AddAgent(m_Back->GetPosition(), 10.0f);
        // Type 1 keeps the stranger out of parkedAt. The anchor has to be saved before Play, since
        // Back picks the next node from it during that call.
        agent.m_AgentType = 1;
        agent.SaveAnchor(m_Anchor, car);
        agent.Play(*m_Back);
        return agent;
    }

    Node* m_Road = nullptr;
    NodeAnchor* m_Anchor = nullptr;
    Node* m_Gate = nullptr;
    Node* m_Back = nullptr;
    Node* m_Exit = nullptr;
    NodeAgent* m_Car = nullptr;
    NodeAgent* m_VipCar = nullptr;
    NodeAgent* m_Guest = nullptr;
    NodeAgent* m_VipGuest = nullptr;
    // Arrival time by the car's address. ParkCar waits for a key to appear here, so entries must
    // not outlive the scene they were made in.
    std::map<NodeAgent*, double> parkedAt;
    // In order of creation. Destroyed passengers stay in the list, so its size tells how many were
    // let out, not how many are alive; only living ones may be dereferenced.
    std::vector<NodeAgent*> passengers;
    std::vector<double> createdAt;
};

// What falls due between two frames happens on the later one, up to 1/60 s late; the rest covers
// rounding.
constexpr double kFrameSlack = 1.0 / 60.0 + 1e-6;

// --- A car's stay ---

TEST_F(NodeAnchorTest, ACarLetsOutItsGroupOneByOneThenLeavesOnceAllAreBack) {
    NodeAgent& car = ParkCar(*m_Car);
    EXPECT_EQ(m_Anchor->GetPendingPassengerCount(car), 3) << "the group is registered at the arrival";
    EXPECT_EQ(car.GetStatus(), Status::BLOCKED);
    EXPECT_EQ(car.GetNode(), m_Anchor);

    // Adding the handler after the arrival is early enough, as the first passenger is due 1.5 s
    // later. The checks sit inside it because they hold at the moment of creation: a frame later
    // the passenger has walked off the gate.
    m_Anchor->OnCreateAgent.Add([this, &car](NodeAgent& passenger) {
        EXPECT_EQ(passenger.GetSceneObject().GetPosition(), m_Gate->GetPosition());
        EXPECT_EQ(passenger.GetSceneObject().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(passenger.GetSceneObject().GetName(), "Guest");
        EXPECT_EQ(passenger.GetNode(), m_Gate);
        EXPECT_EQ(passenger.GetNextNode(), m_Back) << "it set out from the start node at once";
        EXPECT_EQ(m_Gate->GetCount(), 0) << "never listed on the start node";
        EXPECT_EQ(passenger.GetSavedAnchor().m_NodeAnchor.Get(), m_Anchor);
        EXPECT_EQ(passenger.GetSavedAnchor().m_AgentAnchor.Get(), &car);
    });
    ASSERT_TRUE(RunUntil([&] { return passengers.size() == 3; }, 300));
    for (size_t i = 0; i < 3; ++i) {
        // Gives 1.5, 2.0 and 2.5 s for the three passengers.
        const double expected = 1.0 + 0.5 * static_cast<double>(i + 1);
        EXPECT_NEAR(createdAt[i] - parkedAt[&car], expected, kFrameSlack) << "passenger " << i;
    }

    // The last passenger comes out at 2.5 s and walks for about 2.3 s, so the car should leave
    // near 4.8 s after parking, well within the 10 s allowed.
    ASSERT_TRUE(RunUntil([&] { return car.GetNextNode() == m_Exit; }, 600));
    EXPECT_EQ(JournalCount("reached Anchor"), 4) << "the car, then each passenger back";
    EXPECT_EQ(JournalCount("passed Anchor"), 4) << "each passenger sets out before it goes, then the car";
    EXPECT_EQ(m_Anchor->GetPendingPassengerCount(car), 0);
    // Gives the removal of the last passenger a frame to take effect before the agents are
    // counted.
    RunFrames(1);
    EXPECT_EQ(registry->GetAgentCount(), 1) << "the passengers were destroyed on their return";
}

TEST_F(NodeAnchorTest, ACarWaitsForItsLastPassengerEvenLongAfterTheOthersCameBack) {
    m_Anchor->OnCreateAgent.Add([this](NodeAgent& passenger) {
        // The handler from SetUp has already added this passenger, so the size is 3 only for the
        // third one; the first two walk on.
        if (passengers.size() == 3) passenger.Pause();  // dawdles in the cinema
    });
    NodeAgent& car = ParkCar(*m_Car);
    // The two others are back within about 5 s. The rest of the time shows that no time limit
    // releases the car.
    RunSeconds(30.0);
    EXPECT_EQ(registry->GetAgentCount(), 2) << "the car and its third passenger";
    EXPECT_EQ(m_Anchor->GetPendingPassengerCount(car), 1);
    EXPECT_EQ(car.GetStatus(), Status::BLOCKED);
    EXPECT_EQ(car.GetNextNode(), m_Anchor);

    passengers[2]->Resume();
    ASSERT_TRUE(RunUntil([&] { return car.GetNextNode() == m_Exit; }, 300));
    EXPECT_EQ(car.GetStatus(), Status::WALKING);
}

// Calls Reach directly on fresh agents, so the group size can be read without driving or waiting.
// An empty list and a list whose weights are all zero both give a group of one, and solo
// generation ignores the list.
TEST_F(NodeAnchorTest, GroupSizesAreDrawnByWeightUnlessGenerationIsSolo) {
    struct Case {
        const char* name;
        std::vector<NodeAnchor::Count> counts;
        bool isSolo;
        std::map<int32_t, double> shares;  // group size -> expected share, within 0.05
    };
    const std::vector<Case> cases = {
        {"one by three, four by one", {{1, 3}, {4, 1}}, false, {{1, 0.75}, {4, 0.25}}},
        {"solo", {{1, 3}, {4, 1}}, true, {{1, 1.0}}},
        {"no counts", {}, false, {{1, 1.0}}},
        {"no lot at all", {{4, 0}}, false, {{1, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Anchor->m_Counts = c.counts;
        m_Anchor->m_ForceSoloGeneration = c.isSolo;
        std::map<int32_t, int> sizes;
        // With 800 draws at a share of 0.75 the standard deviation is about 0.015, so the
        // tolerance of 0.05 is more than three times that.
        constexpr int kCars = 800;
        for (int i = 0; i < kCars; ++i) {
            NodeAgent& car = AddAgent();
            m_Anchor->Reach(car);
            ++sizes[m_Anchor->GetPendingPassengerCount(car)];
            // Each car goes in the step it came, before any delay has run, so none lets passengers
            // out into the cases that follow.
            GetScene().Destroy(car.GetSceneObject());
        }
        // A size that was not drawn is not visited here, but its absence shows in the other share:
        // without groups of four, groups of one would reach 1.0 instead of 0.75.
        for (const auto& [size, count] : sizes) {
            ASSERT_TRUE(c.shares.contains(size)) << "unexpected group of " << size;
            EXPECT_NEAR(static_cast<double>(count) / kCars, c.shares.at(size), 0.05) << "groups of " << size;
        }
        RunFrames(1);
    }
}

TEST_F(NodeAnchorTest, ACarWithAGroupOfNoOneLeavesAtOnce) {
    m_Anchor->m_Counts = {{0, 1}};
    NodeAgent& car = ParkCar(*m_Car);
    EXPECT_EQ(car.GetNextNode(), m_Exit) << "it set out in the step it arrived";
    // Longer than the 2.5 s a usual group of three needs to come out.
    RunSeconds(3.0);
    EXPECT_TRUE(passengers.empty());
}

// --- Passengers ---

TEST_F(NodeAnchorTest, PassengersCopyTheFirstTemplateOfTheirCarsLevel) {
    // One passenger per car, so passengers[0] belongs to the first car parked and passengers[1] to
    // the second.
    m_Anchor->m_Counts = {{1, 1}};
    NodeAgent& otherVipGuest = AddTemplate("OtherVipGuest", 1, 1);
    // Two templates have level 1; the earlier in the list must be taken for the VIP car.
    m_Anchor->m_AgentsToGenerate = {m_Guest, m_VipGuest, &otherVipGuest};
    ParkCar(*m_Car);
    NodeAgent& vip = ParkCar(*m_VipCar);
    ASSERT_TRUE(RunUntil([&] { return passengers.size() == 2; }, 300));
    EXPECT_EQ(passengers[0]->GetSceneObject().GetName(), "Guest");
    EXPECT_EQ(passengers[1]->GetSceneObject().GetName(), "VipGuest");
    EXPECT_EQ(passengers[1]->GetSavedAnchor().m_AgentAnchor.Get(), &vip);
}

// Sound behaviour where no template has the car's level: the car is not held for passengers that
// can never come.
TEST_F(NodeAnchorTest, ACarOfALevelWithoutPassengerTemplateIsLoggedAndLetGo) {
    engine::LogCapture log;
    m_Anchor->m_AgentsToGenerate = {m_Guest};
    NodeAgent& vip = ParkCar(*m_VipCar);
    // The arrival still registers a group and holds the car. It is let go afterwards, within the 2
    // s allowed below.
    EXPECT_EQ(vip.GetStatus(), Status::BLOCKED);
    ASSERT_TRUE(RunUntil([&] { return vip.GetNextNode() == m_Exit; }, 120));
    EXPECT_TRUE(log.Contains("NodeAnchor : no passenger template of level 1 at Anchor"));
    EXPECT_TRUE(passengers.empty());
}

TEST_F(NodeAnchorTest, ALockedStartNodeHoldsTheGroupBackOnlyUntilTheStartDelayBegins) {
    m_Gate->m_Locked = true;
    ParkCar(*m_Car);
    RunSeconds(10.0);
    EXPECT_TRUE(passengers.empty());

    m_Gate->m_Locked = false;
    const double unlockedAt = engine::Time::TimeSinceStart();
    // After 1.2 s the start delay of 1.0 s is over and the first 0.5 s delay is running, so the
    // gate is locked again before any passenger exists.
    RunSeconds(1.2);
    m_Gate->m_Locked = true;  // tested only before the start delay
    ASSERT_TRUE(RunUntil([&] { return passengers.size() == 3; }, 300));
    // Two frames of slack: one for noticing the unlocked gate, one for the creation.
    EXPECT_NEAR(createdAt[0] - unlockedAt, 1.5, 2 * kFrameSlack);
    EXPECT_EQ(passengers[0]->GetNextNode(), m_Back) << "forced on through a locked start node";
}

TEST_F(NodeAnchorTest, AnAgentWhoseAnchorIsAnotherAnchorArrivesHereAsACar) {
    auto& other = AddNode<NodeAnchor>("OtherAnchor", {50.0f, 0.0f, 0.0f});
    NodeAgent& fromElsewhere = AddAgent(m_Road->GetPosition(), 10.0f);
    // A saved anchor alone does not make a passenger. It has to name the anchor that was reached,
    // and this one names another, so the agent gets a group of its own.
    fromElsewhere.SaveAnchor(&other, nullptr);
    fromElsewhere.Play(*m_Road);
    ASSERT_TRUE(RunUntil([&] { return JournalCount("reached Anchor") == 1; }, 60));
    EXPECT_EQ(m_Anchor->GetPendingPassengerCount(fromElsewhere), 3);
    EXPECT_EQ(fromElsewhere.GetStatus(), Status::BLOCKED);
    ASSERT_TRUE(RunUntil([&] { return passengers.size() == 1; }, 300));
    EXPECT_EQ(passengers[0]->GetSavedAnchor().m_AgentAnchor.Get(), &fromElsewhere);
    EXPECT_EQ(passengers[0]->GetSavedAnchor().m_NodeAnchor.Get(), m_Anchor);
}

// --- Returns ---

TEST_F(NodeAnchorTest, AnUnexpectedReturnIsLoggedAndThePassengerDestroyedAnyway) {
    struct Case {
        const char* name;
        bool hasACarArrived;
        const char* line;
    };
    for (const Case& c : {Case{"before any car", false, "Unexpected agent return."},
                          Case{"of an unknown car", true, "This agent is not in save. Unexpected return."}}) {
        SCOPED_TRACE(c.name);
        // The anchor's log line depends on whether a car has arrived before, so each case needs a
        // new scene. The journal and parkedAt are cleared by hand; an old address in parkedAt
        // could match a new car and end ParkCar's wait too early.
        TearDown();
        journal.clear();
        parkedAt.clear();
        SetUp();
        if (c.hasACarArrived) ParkCar(*m_Car);
        NodeAgent& unknownCar = AddAgent();
        // Opened after the parking, so that only lines from the return are counted.
        engine::LogCapture log;
        NodeAgent& stranger = SendBack(&unknownCar);
        bool leftTheAnchor = false;
        m_Anchor->onNodePassed.Add([&](NodeAgent& agent) { leftTheAnchor |= &agent == &stranger; });
        // The reference reads as empty once the stranger is destroyed, which gives the loop below
        // something it can wait for.
        const engine::Ref<NodeAgent> watched(&stranger);
        ASSERT_TRUE(RunUntil([&] { return !watched; }, 300));
        EXPECT_EQ(log.CountContaining(c.line), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(leftTheAnchor) << "its evaluation still ran by the base rule";
    }
}

TEST_F(NodeAnchorTest, BackToAnchorSendsAPassengerToItsAnchorWhateverItsLockAndCapacity) {
    // The lock closes the anchor and a capacity of 0 leaves no place for even one agent, so
    // getting it as the next node shows that neither is tested.
    m_Anchor->m_Locked = true;
    m_Anchor->m_Capacity = 0;
    NodeAgent& car = AddAgent();
    NodeAgent& passenger = SendBack(&car);
    EXPECT_EQ(passenger.GetNextNode(), m_Anchor);

    NodeAgent& lost = AddAgent(m_Back->GetPosition());
    lost.Play(*m_Back);
    EXPECT_EQ(lost.GetStatus(), Status::BLOCKED) << "no saved anchor: nowhere to go back to";
}

// Sound behaviour: a passenger that never comes back (destroyed on its way) no longer holds its car,
// as a destroyed agent no longer holds a queue.
TEST_F(NodeAnchorTest, APassengerDestroyedOnItsVisitNoLongerHoldsItsCar) {
    auto& accident = AddNode<game::NodeDestroy>("Accident", {0.0f, 0.0f, 8.0f});
    // Replaces the gate's list instead of adding to it, so every passenger walks 5 units to
    // Accident and none gets to Back.
    m_Gate->m_Nexts = {engine::Ref<Node>(&accident)};
    engine::LogCapture log;
    NodeAgent& car = ParkCar(*m_Car);
    ASSERT_TRUE(RunUntil([&] { return car.GetNextNode() == m_Exit; }, 600));
    EXPECT_EQ(passengers.size(), 3u);
    // A lost passenger is taken off the car's group without a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NodeAnchorTest, ACarDestroyedWhileItsGroupIsOutLetsOutNoOneMoreAndItsReturnsAreQuiet) {
    engine::LogCapture log;
    NodeAgent& car = ParkCar(*m_Car);
    ASSERT_TRUE(RunUntil([&] { return passengers.size() == 1; }, 300));
    // Two passengers are still due, 0.5 and 1.0 s later, and the first is on its walk of about 2.3
    // s. The 10 s that follow cover both.
    GetScene().Destroy(car.GetSceneObject());
    RunSeconds(10.0);
    EXPECT_EQ(passengers.size(), 1u);
    EXPECT_EQ(registry->GetAgentCount(), 0) << "the passenger came back and went";
    // The return of a passenger whose car has been destroyed is not reported, unlike that of a car
    // the anchor did not know.
    EXPECT_TRUE(log.Lines().empty());

    NodeAgent& next = ParkCar(*m_Car);
    // Nothing of the destroyed car's unfinished group carries over: the next one starts with all
    // three.
    EXPECT_EQ(m_Anchor->GetPendingPassengerCount(next), 3);
}

}  // namespace
