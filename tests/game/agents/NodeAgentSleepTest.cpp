// Agents blocked on a node sleep instead of evaluating every frame to find nothing again. What a
// player sees must not change: a sleeper sets out in the very frame an agent that evaluated every
// frame would have, whatever frees its way (an agent leaving, a lock, a capacity, a next list, a
// group, a car's group coming back), and kinds whose evaluation does more keep stepping.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"

namespace {

using game::Node;
using game::NodeAgent;
using Status = NodeAgent::Status;

// Runs the graph fixture with an AgentManager in the scene. The manager is created before a test
// adds its first node or agent, and only after the base SetUp, whose scene it goes into.
class NodeAgentSleepTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        GetScene().CreateObject("Managers").AddComponent<game::AgentManager>();
    }

    // "NAME FRAME" each time `node` is targeted by an agent.
    void NoteTargets(Node& node, const std::string& name) {
        // `name` is copied into the handler because the handler outlives this call. Only targets
        // chosen after registration reach the journal, so the moment a test calls this decides
        // what it compares.
        node.onNodeTargeted.Add(
            [this, name](NodeAgent&) { journal.push_back(name + " " + std::to_string(engine::Time::FrameCount())); });
    }
};

// The agent that frees the gate steps after the first waiter and before the second: the one after
// it in the frame's order goes in that frame, one before it would go in the next.
TEST_F(NodeAgentSleepTest, ASleeperSetsOutInTheFrameItsWayFreesWhenItStepsAfterTheOneThatFreedIt) {
    Node& start = AddNode("Start");
    Node& gate = AddNode("Gate", {2.0f, 0.0f, 0.0f});
    Node& out = AddNode("Out", {4.0f, 0.0f, 0.0f});
    gate.m_Capacity = 1;
    Link(start, {&gate});
    Link(gate, {&out});
    // Spawn order settles both who gets the gate and who steps when: the holder takes the single
    // place, and both waiters come after it in the frame's order.
    NodeAgent& holder = Spawn(start);
    NodeAgent& first = Spawn(start);
    NodeAgent& second = Spawn(start);
    // The gate is 2 units off, so the holder is still on its way; its place counts from the moment
    // it targets the gate, not from arrival.
    RunFrames(2);
    ASSERT_EQ(holder.GetStatus(), Status::WALKING);
    EXPECT_TRUE(first.IsSleeping());
    EXPECT_TRUE(second.IsSleeping());

    // Noted only from here on, so the holder's own targeting of the gate stays out and the one
    // expected entry must be a waiter's.
    NoteTargets(gate, "gate");
    int64_t freedFrame = 0;
    gate.onNodePassed.Add([&](NodeAgent& agent) {
        if (&agent == &holder) freedFrame = engine::Time::FrameCount();
    });
    // The journal is compared without running another frame. Were the waiter a frame late, the
    // journal would still be empty here.
    ASSERT_TRUE(RunUntil([&] { return freedFrame != 0; }));
    const std::vector<std::string> expected = {"gate " + std::to_string(freedFrame)};
    EXPECT_EQ(journal, expected) << "the first waiter, woken, took the place at once";
    EXPECT_EQ(first.GetStatus(), Status::WALKING);
    EXPECT_TRUE(second.IsSleeping()) << "woken, found the place taken, asleep again";
}

TEST_F(NodeAgentSleepTest, ASleeperBeforeTheOneThatFreedItsWayGoesInTheNextFrame) {
    Node& start = AddNode("Start");
    Node& side = AddNode("Side", {0.0f, 0.0f, 2.0f});
    Node& gate = AddNode("Gate", {2.0f, 0.0f, 0.0f});
    Node& out = AddNode("Out", {4.0f, 0.0f, 0.0f});
    gate.m_Capacity = 1;
    Link(start, {&gate});
    Link(side, {&gate});
    Link(gate, {&out});
    NodeAgent& waiter = AddAgent(start.GetPosition());  // made first, so it steps first
    // The holder plays first and takes the only place although the waiter was made earlier. Making
    // and playing are split so that the waiter steps first yet finds the gate full.
    NodeAgent& holder = Spawn(side);
    waiter.Play(start);
    RunFrames(2);
    ASSERT_EQ(holder.GetStatus(), Status::WALKING);
    ASSERT_TRUE(waiter.IsSleeping());

    NoteTargets(gate, "gate");
    int64_t freedFrame = 0;
    gate.onNodePassed.Add([&](NodeAgent& agent) {
        if (&agent == &holder) freedFrame = engine::Time::FrameCount();
    });
    ASSERT_TRUE(RunUntil([&] { return freedFrame != 0; }));
    EXPECT_TRUE(journal.empty()) << "it had already stepped in this frame";
    RunFrames(1);
    // If the holder passes the gate in frame 80, the waiter's step of frame 80 is already over, so
    // its entry reads "gate 81".
    const std::vector<std::string> expected = {"gate " + std::to_string(freedFrame + 1)};
    EXPECT_EQ(journal, expected);
}

// Settings are written by venues directly; every write wakes whoever sleeps on the graph.
TEST_F(NodeAgentSleepTest, ALockACapacityOrANextListWrittenWakesTheSleepers) {
    // `block` runs before the agent is spawned, so its first evaluation already fails; `free` runs
    // once it sleeps and must be the only thing that changes.
    struct Case {
        const char* what;
        void (*block)(Node& gate, Node& spare);
        void (*free)(Node& start, Node& gate, Node& spare);
    };
    // The capacity goes from 0 to 1, which is room for one agent. In the last two cases the gate
    // stays locked, so only Spare can let the waiter go.
    const Case cases[] = {
        {"a lock lifted", [](Node& gate, Node&) { gate.m_Locked = true; },
         [](Node&, Node& gate, Node&) { gate.m_Locked = false; }},
        {"a capacity raised", [](Node& gate, Node&) { gate.m_Capacity = 0; },
         [](Node&, Node& gate, Node&) { gate.m_Capacity += 1; }},
        {"a next added", [](Node& gate, Node&) { gate.m_Locked = true; },
         [](Node& start, Node&, Node& spare) { start.m_Nexts.emplace_back(&spare); }},
        {"an exit given", [](Node& gate, Node&) { gate.m_Locked = true; },
         [](Node& start, Node&, Node& spare) { start.m_Exit = &spare; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nodes of earlier cases stay in the scene under the same names, but nothing links them to
        // the new ones, so a case depends on its own three nodes.
        Node& start = AddNode("Start");
        Node& gate = AddNode("Gate", {2.0f, 0.0f, 0.0f});
        Node& spare = AddNode("Spare", {0.0f, 0.0f, 2.0f});
        Link(start, {&gate});
        c.block(gate, spare);
        NodeAgent& waiter = Spawn(start);
        RunFrames(1);
        ASSERT_TRUE(waiter.IsSleeping());
        c.free(start, gate, spare);
        // Checked before any frame runs: the write itself wakes the agent, and the next frame's
        // evaluation then sets it walking.
        EXPECT_FALSE(waiter.IsSleeping());
        RunFrames(1);
        EXPECT_EQ(waiter.GetStatus(), Status::WALKING);
    }
}

TEST_F(NodeAgentSleepTest, AGroupWakesItsSleepersWhenAMemberFrees) {
    Node& start = AddNode("Start");
    auto& entry = AddNode<game::NodeGroup>("Entry", {2.0f, 0.0f, 0.0f});
    Node& seat = AddNode("Seat", {4.0f, 0.0f, 0.0f});
    seat.m_Capacity = 1;
    // The seat gives the entry both its capacity and its count. With a capacity of 1 and one agent
    // listed there is no room left; once that agent leaves, the count is 0 and one place is free.
    entry.m_CapacityGroup = {engine::Ref<Node>(&seat)};
    entry.m_CountGroup = {engine::Ref<Node>(&seat)};
    Link(start, {&entry});
    List(seat, 1);
    NodeAgent& waiter = Spawn(start);
    RunFrames(1);
    ASSERT_TRUE(waiter.IsSleeping());

    NodeAgent& sitting = *seat.GetAgents().front().Get();
    // The agent leaves the seat, not the entry the waiter is blocked on, so the wake has to travel
    // from the member to its group.
    seat.LeaveSegment(sitting);
    EXPECT_FALSE(waiter.IsSleeping()) << "the seat counted for the entry";
    RunFrames(1);
    EXPECT_EQ(waiter.GetStatus(), Status::WALKING);
}

TEST_F(NodeAgentSleepTest, QueuesPullsAndForcedPathsKeepTheirAgentsSteppingAndCommandsWakeSleepers) {
    Node& start = AddNode("Start");
    auto& queue = AddNode<game::NodeQueue>("Queue");
    Node& bench = AddNode("Bench", {1.0f, 0.0f, 0.0f});
    bench.m_SnapMode = Node::SnapMode::AFTER_REACH;
    Node& locked = AddNode("Locked", {3.0f, 0.0f, 0.0f});
    locked.m_Locked = true;
    // All three starting nodes lead only to the same locked node. The agents are blocked alike,
    // and whether they sleep depends on the node they stand on.
    Link(start, {&locked});
    Link(queue, {&locked});
    Link(bench, {&locked});
    NodeAgent& atQueue = Spawn(queue);
    NodeAgent& onBench = Spawn(bench);
    NodeAgent& asleep = Spawn(start);
    int cooldowns = 0;
    // Counts evaluations at the queue: more than one call within three frames shows that its agent
    // was not left asleep after the first.
    queue.OnNodeCooldown.Add([&](float) { ++cooldowns; });
    RunFrames(3);
    EXPECT_FALSE(atQueue.IsSleeping()) << "a queue's evaluation counts its wait down";
    EXPECT_GT(cooldowns, 1);
    EXPECT_FALSE(onBench.IsSleeping()) << "an agent pulled onto its node keeps stepping";
    ASSERT_TRUE(asleep.IsSleeping());

    asleep.Pause();
    EXPECT_FALSE(asleep.IsSleeping());
    asleep.Resume();
    // Resuming does not put it back to sleep; it takes a frame whose evaluation fails again.
    RunFrames(1);
    EXPECT_TRUE(asleep.IsSleeping()) << "blocked again: asleep again";
    // The path holds just the locked node, which stays locked to the end, so the walk below can
    // only come from the forced path.
    asleep.SetPathTo(&start, &locked);
    EXPECT_FALSE(asleep.IsSleeping()) << "a forced path is taken without any test";
    RunFrames(1);
    EXPECT_EQ(asleep.GetStatus(), Status::WALKING);
}

TEST_F(NodeAgentSleepTest, ADestroyedSleeperLeavesItsNodeQuietly) {
    Node& start = AddNode("Start");
    Node& locked = AddNode("Locked", {3.0f, 0.0f, 0.0f});
    locked.m_Locked = true;
    Link(start, {&locked});
    NodeAgent& first = Spawn(start);
    NodeAgent& second = Spawn(start);
    RunFrames(1);
    ASSERT_TRUE(first.IsSleeping());
    GetScene().Destroy(first.GetSceneObject());
    RunFrames(1);
    // This write wakes the sleepers of the graph a frame after one of them was destroyed. The wake
    // must pass over the missing agent and still reach the second.
    locked.m_Locked = false;
    RunFrames(1);
    EXPECT_EQ(second.GetStatus(), Status::WALKING);
}

}  // namespace
