#include <memory>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "engine/core/Random.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeBackToAnchor.h"
#include "game/agents/NodeChoice.h"
#include "game/agents/NodeDestroy.h"
#include "game/agents/NodeGenerator.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"
#include "game/agents/NodeTeleport.h"
#include "support/AllocationCounter.h"

namespace {

using game::Node;

// A busy loop of every node kind that keeps its agents forever:
//   Lobby (random) -> Left | Right (path noise) -> Queue1 | Queue2 -> Choice
//   Choice -> forced paths to Room1 | Room2 (groups over their seats) -> Seat (slow queue) -> Doors
//   Choice's exit -> Hall -> Doors (teleport); the doors send everyone back to the lobby.
// The road loop: a generator of cars -> Road -> four parking places (anchors) that let out groups of
// three passengers, who stroll and come back; the cars then leave for a destroy node. It has a scene
// of its own and runs like clockwork (fixed periods and delays): growing past the longest list or the
// most routines the warm-up saw is a one-off allocation, not one per frame, and random timings would
// bring such busiest moments at random times, the busy graph's too if they shared a scene.
class AgentStepAllocationTest : public testsupport::GraphFixture {
protected:
    void BuildGraph() {
        GetScene().CreateObject("Managers").AddComponent<game::AgentManager>();
        Node& lobby = AddNode("Lobby");
        lobby.m_Evaluation = Node::Evaluation::RANDOM;
        Node& left = AddNode("Left", {-4.0f, 0.0f, 4.0f});
        left.m_HasPathNoise = true;
        left.m_PathNoise = 0.2f;
        Node& right = AddNode("Right", {4.0f, 0.0f, 4.0f});
        auto& queue1 = AddNode<game::NodeQueue>("Queue1", {-2.0f, 0.0f, 8.0f});
        auto& queue2 = AddNode<game::NodeQueue>("Queue2", {2.0f, 0.0f, 8.0f});
        queue1.m_PassRate = 0.05f;
        queue2.m_PassRate = 0.08f;
        auto& choice = AddNode<game::NodeChoice>("Choice", {0.0f, 0.0f, 12.0f});
        Node& hall = AddNode("Hall", {0.0f, 0.0f, 20.0f});
        hall.m_SnapMode = Node::SnapMode::BEFORE_REACH;
        Link(lobby, {&left, &right});
        Link(left, {&queue1, &queue2});
        Link(right, {&queue2, &queue1});
        Link(queue1, {&choice});
        Link(queue2, {&choice});
        choice.m_Exit = &hall;
        Link(hall, {&AddDoors("HallDoors", {0.0f, 0.0f, 24.0f}, lobby)});
        for (int room = 0; room < 2; ++room) {
            const float x = room == 0 ? -8.0f : 8.0f;
            auto& entry = AddNode<game::NodeGroup>("Room", {x, 0.0f, 14.0f});
            // A slow queue, so that the rooms fill up and the choice sends the overflow to the hall.
            auto& seat = AddNode<game::NodeQueue>("Seat", {x, 0.0f, 18.0f});
            seat.m_PassRate = 0.3f;
            seat.m_Capacity = 5;
            seat.m_SnapMode = Node::SnapMode::AFTER_REACH;
            entry.m_CapacityGroup = {&seat};
            entry.m_CountGroup = {&seat};
            Node& doors = AddDoors("Doors", {x, 0.0f, 22.0f}, lobby);
            Link(choice, {&entry});
            Link(entry, {&seat});
            Link(seat, {&doors});
            choice.m_Choices.emplace_back(1, &entry, &doors);
            entry.onNodeTargeted.Add([this](game::NodeAgent&) { ++seated; });
        }
        for (int i = 0; i < 300; ++i) Spawn(lobby, engine::Random::Range(3.0f, 8.0f));
        // Plain counters: a handler that allocated would spoil the count.
        queue1.onNodePassed.Add([this](game::NodeAgent&) { ++releases; });
        hall.onNodeReached.Add([this](game::NodeAgent&) { ++overflows; });
    }

    void BuildRoad() {
        GetScene().CreateObject("Managers").AddComponent<game::AgentManager>();
        m_Car = engine::SceneObject::CreatePrototype("Car");
        m_Car->AddComponent<game::NodeAgent>().m_Speed = 12.0f;
        m_Passenger = engine::SceneObject::CreatePrototype("Passenger");
        auto& passenger = m_Passenger->AddComponent<game::NodeAgent>();
        passenger.m_AgentType = 1;
        passenger.m_Speed = 6.0f;

        generator = &AddNode<game::NodeGenerator>("Generator", {60.0f, 0.0f, -20.0f});
        generator->m_AgentsToGenerate = {{1, m_Car->GetComponent<game::NodeAgent>()}};
        generator->m_Frequency = 1.5f;
        Node& road = AddNode("Road", {60.0f, 0.0f, 0.0f});
        auto& exit = AddNode<game::NodeDestroy>("Exit", {60.0f, 0.0f, 40.0f});
        Node& gate = AddNode("Gate", {50.0f, 0.0f, 0.0f});
        Node& stroll = AddNode("Stroll", {40.0f, 0.0f, 5.0f});
        auto& back = AddNode<game::NodeBackToAnchor>("Back", {45.0f, 0.0f, 10.0f});
        Link(*generator, {&road});
        Link(gate, {&stroll});
        Link(stroll, {&back});
        for (int i = 0; i < 4; ++i) {
            auto& anchor = AddNode<game::NodeAnchor>("Anchor", {55.0f, 0.0f, 2.0f + 4.0f * i});
            anchor.m_Capacity = 1;
            anchor.m_StartNode = &gate;
            anchor.m_AgentsToGenerate = {&passenger};
            anchor.m_StartDelayRange = {0.3f, 0.3f};
            anchor.m_DelayRange = {0.2f, 0.2f};
            anchor.m_Counts = {{3, 1}};
            anchor.OnCreateAgent.Add([this](game::NodeAgent&) { ++passengersCreated; });
            anchor.onNodeReached.Add(
                [this](game::NodeAgent& agent) { ++(agent.m_AgentType == 0 ? parked : returned); });
            anchor.onNodePassed.Add([this](game::NodeAgent& agent) { departures += agent.m_AgentType == 0; });
            Link(road, {&anchor});
            Link(anchor, {&exit});
        }
        generator->Play();
    }

    Node& AddDoors(const char* name, const glm::vec3& position, Node& destination) {
        auto& doors = AddNode<game::NodeTeleport>(name, position);
        doors.m_DelayRange = {0.1f, 0.6f};
        doors.m_TeleportDestination = &destination;
        doors.onNodeReached.Add([this](game::NodeAgent&) { ++teleports; });
        return doors;
    }

    int releases = 0;
    int teleports = 0;
    int overflows = 0;
    int seated = 0;
    game::NodeGenerator* generator = nullptr;
    int passengersCreated = 0;
    int parked = 0;
    int returned = 0;
    int departures = 0;

private:
    std::unique_ptr<engine::SceneObject> m_Car;
    std::unique_ptr<engine::SceneObject> m_Passenger;
};

TEST_F(AgentStepAllocationTest, AFrameOfABusyGraphAllocatesNothingOnceWarm) {
    BuildGraph();
    RunFrames(1800);  // every list and pool reaches the size the flow needs

    releases = teleports = overflows = seated = 0;
    long allocations = 0;
    {
        testsupport::AllocationCounter counter;
        RunFrames(600);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    // The flow went through every kind while counting.
    EXPECT_GT(releases, 0);
    EXPECT_GT(teleports, 0);
    EXPECT_GT(overflows, 0);
    EXPECT_GT(seated, 0);
}

// Spawning an agent copies a template, which allocates: the frames with a spawn (a car from the
// generator, a passenger from an anchor) are left out of the count. Every other frame counts, with its
// arrivals at the anchors, returns, departures and destructions.
TEST_F(AgentStepAllocationTest, AFrameOfTheRoadLoopWithoutASpawnAllocatesNothingOnceWarm) {
    BuildRoad();
    // The engine keeps the handles of destroyed objects for reuse; a burst of throwaway objects gives
    // that list the room a long session would have given it.
    for (int i = 0; i < 512; ++i) GetScene().Destroy(GetScene().CreateObject("Throwaway"));
    RunFrames(1800);

    parked = returned = departures = 0;
    long allocations = 0;
    int countedFrames = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        const float periodStart = generator->m_Time;
        const int created = passengersCreated;
        long frameAllocations = 0;
        {
            testsupport::AllocationCounter counter;
            RunFrames(1);
            frameAllocations = counter.Count();
        }
        if (generator->m_Time != periodStart || passengersCreated != created) continue;
        allocations += frameAllocations;
        ++countedFrames;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(countedFrames, 1700);
    EXPECT_GT(parked, 10);
    EXPECT_GT(returned, 10);
    EXPECT_GT(departures, 10);
}

}  // namespace
