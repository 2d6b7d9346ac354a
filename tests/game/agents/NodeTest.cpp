/*
 * Covers the basic node: how it chooses the next node for an agent, when it accepts agents itself,
 * and how it keeps the list of agents on it. Choosing considers only nexts that can be targeted
 * and falls back to the exit when none is left, so the targeting rule and the counts feed into the
 * choice. The tests build small graphs by hand and call the methods directly without running
 * frames.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "engine/core/Random.h"

namespace {

using game::Node;

class NodeTest : public testsupport::GraphFixture {};

// One candidate next node. The tables below fill it by position: locked, capacity (-1 for no
// limit), number of agents listed.
struct NextCase {
    bool isLocked;
    int capacity;
    int listed;
};

struct MinCountCase {
    const char* name;
    std::vector<NextCase> nexts;
    int expected;  // index into nexts, or -1 for the exit
};

TEST_F(NodeTest, MinCountPicksTheLeastBusyTargetableNextAndFallsBackToTheExit) {
    const std::vector<MinCountCase> cases = {
        {"equal counts: the first in list order", {{false, -1, 2}, {false, -1, 2}}, 0},
        {"the smallest count wins", {{false, -1, 3}, {false, -1, 1}, {false, -1, 2}}, 1},
        {"a locked next is skipped even with the lowest count", {{true, -1, 0}, {false, -1, 4}}, 1},
        {"a full next is skipped even with the lowest count", {{false, 1, 1}, {false, 9, 5}}, 1},
        {"capacity 0 is never targeted", {{false, 0, 0}, {false, -1, 7}}, 1},
        {"none targetable: the exit", {{true, -1, 0}, {false, 2, 2}}, -1},
        {"no nexts: the exit", {}, -1},
    };
    for (const MinCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The evaluation mode is left untouched, so this test also relies on least-count being the
        // default.
        Node& from = AddNode("From");
        // The exit is taken untested, however locked and full it is.
        Node& exit = AddNode("Exit");
        exit.m_Locked = true;
        exit.m_Capacity = 0;
        from.m_Exit = &exit;
        std::vector<Node*> nexts;
        for (const NextCase& wanted : c.nexts) {
            Node& next = AddNode("Next");
            next.m_Locked = wanted.isLocked;
            next.m_Capacity = wanted.capacity;
            List(next, wanted.listed);
            // Linking one at a time appends, which keeps the node's order equal to that of the
            // table. The tie case depends on it, since the earliest of equal counts wins.
            Link(from, {&next});
            nexts.push_back(&next);
        }
        Node* expected = c.expected < 0 ? &exit : nexts[static_cast<size_t>(c.expected)];
        EXPECT_EQ(from.EvaluateNexts(AddAgent()), expected);
    }
}

TEST_F(NodeTest, RandomDrawsOnlyAmongTargetableNextsAndFallsBackToTheExit) {
    Node& from = AddNode("From");
    from.m_Evaluation = Node::Evaluation::RANDOM;
    Node& a = AddNode("A");
    Node& locked = AddNode("Locked");
    locked.m_Locked = true;
    Node& b = AddNode("B");
    Node& exit = AddNode("Exit");
    from.m_Exit = &exit;
    Link(from, {&a, &locked, &b});

    std::map<Node*, int> drawn;
    // Each draw uses a new agent, and the choice itself lists nobody on the node it returns, so
    // the counts do not change between draws.
    for (int i = 0; i < 400; ++i) ++drawn[from.EvaluateNexts(AddAgent())];
    // Uses count() rather than operator[], which would insert the very entry whose absence is
    // tested.
    EXPECT_EQ(drawn.count(&locked), 0u);
    EXPECT_EQ(drawn.count(&exit), 0u);
    // Two targetable nodes share 400 draws, 200 each on average with a standard deviation of 10.
    // The tolerance of 40 is four deviations, so a fair draw rarely falls outside it.
    EXPECT_NEAR(drawn[&a], 200, 40);
    EXPECT_NEAR(drawn[&b], 200, 40);

    // One is closed by its lock and the other by a capacity of 0, so both reasons for skipping are
    // tried in random mode too.
    a.m_Locked = true;
    b.m_Capacity = 0;
    EXPECT_EQ(from.EvaluateNexts(AddAgent()), &exit);
}

TEST_F(NodeTest, AnUnknownEvaluationModeAndDestroyedNextsFallBackToTheExit) {
    Node& from = AddNode("From");
    Node& gone = AddNode("Gone");
    Node& exit = AddNode("Exit");
    Link(from, {&gone});
    from.m_Exit = &exit;
    // Gone is still targetable here, so the exit can only come from the mode not being recognised.
    from.m_Evaluation = static_cast<Node::Evaluation>(7);
    EXPECT_EQ(from.EvaluateNexts(AddAgent()), &exit);

    from.m_Evaluation = Node::Evaluation::MIN_COUNT;
    GetScene().Destroy(gone.GetSceneObject());
    // Carries out the destruction at once. The entry stays in the list of nexts, but its reference
    // now resolves to null and has to be skipped.
    GetScene().FlushDestroyed();
    EXPECT_EQ(from.EvaluateNexts(AddAgent()), &exit) << "a destroyed next reads as none";
}

struct TargetCase {
    bool isLocked;
    int capacity;
    int listed;
    bool canBeTargeted;
};

TEST_F(NodeTest, CanBeTargetedWhileUnlockedAndUnderCapacity) {
    // The bound is strict: with capacity 2, one listed agent leaves room and two do not. A
    // capacity of -1 accepts even with 50 listed, and a lock closes the node whatever its
    // capacity.
    const std::vector<TargetCase> cases = {
        {false, -1, 50, true}, {false, 0, 0, false}, {false, 2, 1, true},
        {false, 2, 2, false},  {true, -1, 0, false}, {true, 5, 0, false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "locked " << c.isLocked << ", capacity " << c.capacity << ", listed "
                                        << c.listed);
        Node& node = AddNode("Node");
        node.m_Locked = c.isLocked;
        node.m_Capacity = c.capacity;
        List(node, c.listed);
        EXPECT_EQ(node.CanBeTargeted(), c.canBeTargeted);
        // The lock affects targeting but not the capacity that is reported.
        EXPECT_EQ(node.GetCapacity(), c.capacity);
    }
}

TEST_F(NodeTest, TheTypeFilterShapesTheCountButNotTheCapacityTest) {
    Node& node = AddNode("Node");
    node.m_Capacity = 3;
    node.m_AgentTypeForCount = 1;
    List(node, 2, 0);
    List(node, 1, 1);
    // Three agents are listed, two of type 0 and one of type 1, and the filter of 1 lets through a
    // single one. If targeting used this count, 1 < 3 would wrongly leave the node open.
    EXPECT_EQ(node.GetCount(), 1);
    EXPECT_FALSE(node.CanBeTargeted()) << "the capacity test sees all three";
    // A filter of -1 counts agents of every type.
    node.m_AgentTypeForCount = -1;
    EXPECT_EQ(node.GetCount(), 3);
}

TEST_F(NodeTest, LeavingRemovesTheAgentWhereverItStandsInTheList) {
    Node& node = AddNode("Node");
    std::vector<game::NodeAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(&AddAgent());
        node.EnterSegment(*agents.back());
    }
    // The removals cover an inner entry, the one added last, one already gone and the one added
    // first. Agents 2 and 3 remain.
    node.LeaveSegment(*agents[1]);
    node.LeaveSegment(*agents[4]);
    node.LeaveSegment(*agents[1]);  // not listed any more: nothing to remove
    node.LeaveSegment(*agents[0]);
    ASSERT_EQ(node.GetCount(), 2);
    std::vector<game::NodeAgent*> left;
    for (const auto& listed : node.GetAgents()) left.push_back(listed.Get());
    // Either order is accepted because removal need not keep the order of the list.
    EXPECT_TRUE((left == std::vector<game::NodeAgent*>{agents[3], agents[2]} ||
                 left == std::vector<game::NodeAgent*>{agents[2], agents[3]}));

    node.ClearSegment();
    EXPECT_EQ(node.GetCount(), 0);
    node.EnterSegment(*agents[2]);
    // Agent 2 is the only entry now. If agent 3 still held a place from before the clear, leaving
    // could take out agent 2 instead.
    node.LeaveSegment(*agents[3]);  // its place in the list was forgotten with the clear
    EXPECT_EQ(node.GetCount(), 1);
}

}  // namespace
