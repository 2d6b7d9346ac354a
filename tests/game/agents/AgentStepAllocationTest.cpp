#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "GraphFixture.h"
#include "engine/core/Random.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeChoice.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"
#include "game/agents/NodeTeleport.h"

namespace {

using game::Node;

// A busy loop of every node kind that keeps its agents forever:
//   Lobby (random) -> Left | Right (path noise) -> Queue1 | Queue2 -> Choice
//   Choice -> forced paths to Room1 | Room2 (groups over their seats) -> Seat (slow queue) -> Doors
//   Choice's exit -> Hall -> Doors (teleport); the doors send everyone back to the lobby.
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

}  // namespace
