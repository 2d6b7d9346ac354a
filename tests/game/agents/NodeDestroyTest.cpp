/*
 * Checks what is left behind when an agent or a node is destroyed: counts, places, events and the
 * references others hold. Each test spawns agents on a small graph, destroys something during or
 * at the end of a walk, and steps single frames to see when the removal takes effect. The order of
 * steps matters, since a spawned agent picks its next node at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeDestroy.h"

namespace {

using game::Node;
using game::NodeAgent;

// Adds an agent manager to the plain graph, so that a test can check that a destroyed agent is
// also gone from the register.
class NodeDestroyTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        m_Registry = &GetScene().CreateObject("Managers").AddComponent<game::AgentManager>();
    }
    game::AgentManager* m_Registry = nullptr;
};

TEST_F(NodeDestroyTest, TheArrivalRunsToItsEndThenTheAgentIsGoneFromEveryListQuietly) {
    Node& start = AddNode("Start");
    auto& end = AddNode<game::NodeDestroy>("End");
    Link(start, {&end});
    // Watched before the spawn, because the agent targets End during that call and the line would
    // be missed.
    Watch(end);
    NodeAgent& agent = Spawn(start);
    Watch(agent);
    const engine::Ref<NodeAgent> ref(&agent);
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"targeted End", "reached End", "block End"}))
        << "the evaluation after the arrival still ran with the agent; nothing fired at its removal";
    EXPECT_FALSE(ref);
    EXPECT_EQ(end.GetCount(), 0);
    EXPECT_EQ(m_Registry->GetAgentCount(), 0);
}

TEST_F(NodeDestroyTest, AnAgentDestroyedOnItsWayLeavesItsTargetWithoutPassingIt) {
    Node& start = AddNode("Start");
    Node& end = AddNode("End", {10.0f, 0.0f, 0.0f});
    end.m_Capacity = 1;
    Link(start, {&end});
    Watch(end);
    NodeAgent& first = Spawn(start);
    NodeAgent& second = Spawn(start);
    ASSERT_EQ(second.GetStatus(), NodeAgent::Status::BLOCKED) << "the end holds one";
    GetScene().Destroy(first.GetSceneObject());
    // The first frame takes the agent away without a passing event; the blocked agent finds the
    // free place by the second.
    RunFrames(1);
    EXPECT_EQ(JournalCount("passed End"), 0);
    RunFrames(1);
    EXPECT_EQ(second.GetNextNode(), &end) << "the place it held is free again";
}

TEST_F(NodeDestroyTest, ADestroyedNodeReadsAsNoneToTheAgentsHeadingThere) {
    Node& start = AddNode("Start");
    Node& bridge = AddNode("Bridge", {1.0f, 0.0f, 0.0f});
    Node& detour = AddNode("Detour", {0.0f, 0.0f, 1.0f});
    Link(start, {&bridge, &detour});
    // With the detour locked the walker can only choose the bridge. It is unlocked after the
    // choice, to be there for the next evaluation.
    detour.m_Locked = true;
    NodeAgent& walker = Spawn(start);
    ASSERT_EQ(walker.GetNextNode(), &bridge);
    GetScene().Destroy(bridge.GetSceneObject());
    detour.m_Locked = false;
    RunFrames(1);
    // The walker has lost its target but goes on to the end of the segment, and evaluates only
    // there.
    EXPECT_EQ(walker.GetNextNode(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return walker.GetNextNode() != nullptr; }, 60));
    EXPECT_EQ(walker.GetNextNode(), &detour) << "at the segment's end it evaluates where it set out from";
    EXPECT_EQ(walker.GetNode(), &start);
}

TEST_F(NodeDestroyTest, ADestroyedNodeOnAForcedPathBlocksForOneEvaluation) {
    Node& start = AddNode("Start");
    Node& gone = AddNode("Gone");
    Node& after = AddNode("After");
    Link(start, {&gone});
    Link(gone, {&after});
    NodeAgent& agent = Spawn(start);
    agent.Pause();
    ASSERT_TRUE(agent.SetPathTo(&start, &after));
    // The path was found while Gone still existed, so it keeps an entry for a node that no longer
    // does.
    GetScene().Destroy(gone.GetSceneObject());
    RunFrames(1);
    agent.Resume();
    Watch(agent);
    RunFrames(1);  // at Gone's place nothing is reached; "Gone" taken from the path reads as none
    EXPECT_EQ(journal, (std::vector<std::string>{"block Start"}));
    RunFrames(1);
    EXPECT_EQ(agent.GetNextNode(), &after) << "the rest of the path is still taken";
}

}  // namespace
