/*
 * Checks how a choice node spreads arriving agents over its targets by weight, capacity and lock,
 * and when it turns to the default choice or its own exit instead. A test sets capacities and
 * choices, then Arrive spawns agents and runs one frame, in which they are sent on. Handlers count
 * the agents by the node they head for, while each choice keeps its own count of open visits,
 * lowered by arrivals at its exit node. Both counts run on over several Arrive calls in a test.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "game/agents/NodeChoice.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeChoice;
using Choice = game::NodeChoice::Choice;

// Agents spawned at Start reach the choice on their first frame. Each target leads to its own exit
// node, where the visit ends; the choice node's own exit is Fallback.
class NodeChoiceTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        m_Start = &AddNode("Start");
        m_Choice = &AddNode<NodeChoice>("Choice");
        m_Fallback = &AddNode("Fallback", {0.0f, 0.0f, -50.0f});
        m_Choice->m_Exit = m_Fallback;
        Link(*m_Start, {m_Choice});
        for (const char* name : {"Room1", "Room2", "Room3", "Default"}) {
            // The targets are 50 units off, so agents sent there are still on their way when a
            // test checks the counts.
            Node& target = AddNode(name, {50.0f, 0.0f, 0.0f});
            Node& exit = AddNode(std::string(name) + "Exit", {50.0f, 0.0f, 0.0f});
            Link(*m_Choice, {&target});
            Link(target, {&exit});
            // Counts when an agent is sent, not when it arrives. The map gets an entry on first
            // use, so a node no agent was sent to has none.
            target.onNodeTargeted.Add([this, &target](NodeAgent&) { ++sent[&target]; });
            m_Targets.push_back(&target);
            m_Exits.push_back(&exit);
        }
        m_Fallback->onNodeTargeted.Add([this](NodeAgent&) { ++sent[m_Fallback]; });
    }

    Node& Target(size_t i) { return *m_Targets[i]; }
    Node& Exit(size_t i) { return *m_Exits[i]; }
    Choice Make(int weight, size_t target) { return Choice(weight, &Target(target), &Exit(target)); }

    void Arrive(int agents) {
        // All agents exist before the frame runs, so they are sent one after another within it and
        // each sees the places taken by those before.
        for (int i = 0; i < agents; ++i) Spawn(*m_Start);
        RunFrames(1);
    }

    Node* m_Start = nullptr;
    NodeChoice* m_Choice = nullptr;
    Node* m_Fallback = nullptr;
    std::vector<Node*> m_Targets;
    std::vector<Node*> m_Exits;
    std::map<Node*, int> sent;
};

TEST_F(NodeChoiceTest, DrawsByWeightAmongEligibleTargetsAndNeverAnUnlimitedOne) {
    // More room than the 400 agents need, so weight alone decides: 3 of 4 lots give 300, with a
    // standard deviation of about 9.
    Target(0).m_Capacity = 1000;
    Target(1).m_Capacity = 1000;
    m_Choice->m_Choices = {Make(3, 0), Make(1, 1), Make(50, 2)};  // Room3 has unlimited capacity (-1)
    Arrive(400);
    EXPECT_NEAR(sent[&Target(0)], 300, 30);
    EXPECT_EQ(sent[&Target(0)] + sent[&Target(1)], 400);
    EXPECT_EQ(sent.count(&Target(2)), 0u) << "a target of capacity -1 is never eligible";
    EXPECT_EQ(m_Choice->m_Choices[0].GetCount(), sent[&Target(0)]);
}

TEST_F(NodeChoiceTest, AFullTargetSendsAgentsToTheOtherThenToTheDefaultThenToTheExit) {
    Target(0).m_Capacity = 2;
    Target(1).m_Capacity = 3;
    Target(3).m_Capacity = 1;
    m_Choice->m_Choices = {Make(3, 0), Make(1, 1)};
    m_Choice->m_DefaultChoice = Make(1, 3);
    // Rooms 1 and 2 take 2 + 3 = 5 agents. The other two go to the default, though it holds one.
    Arrive(7);
    EXPECT_EQ(sent[&Target(0)], 2) << "the agents on their way count against the capacity";
    EXPECT_EQ(sent[&Target(1)], 3);
    EXPECT_EQ(sent[&Target(3)], 2) << "the default is used however full it is";

    m_Choice->m_DefaultChoice = Choice();
    Arrive(2);
    EXPECT_EQ(sent[m_Fallback], 2) << "no eligible choice and no default: the choice node's exit";

    Target(1).m_Locked = true;
    Target(0).m_Capacity = 10;
    Arrive(1);
    EXPECT_EQ(sent[&Target(0)], 3) << "a locked target is not eligible";
}

TEST_F(NodeChoiceTest, EveryArrivalAtTheExitNodeEndsAVisitAndFreesAPlace) {
    Target(0).m_Capacity = 1;
    m_Choice->m_Choices = {Make(1, 0)};
    Arrive(1);
    ASSERT_EQ(m_Choice->m_Choices[0].GetCount(), 1);
    Arrive(1);
    EXPECT_EQ(sent[m_Fallback], 1) << "the first agent is still on its way";

    // Any agent reaching the exit node counts, whether this choice sent it or not.
    Node& side = AddNode("Side", Exit(0).GetPosition());
    Link(side, {&Exit(0)});
    // Side lies where the exit does, so this agent arrives within one frame and lowers the count
    // from 1 to 0 while the agent that was sent is still walking.
    Spawn(side);
    RunFrames(1);
    EXPECT_EQ(m_Choice->m_Choices[0].GetCount(), 0);
    Arrive(1);
    EXPECT_EQ(sent[&Target(0)], 2);
}

TEST_F(NodeChoiceTest, ReplacedChoicesStopCountingForTheNodeWithoutHarm) {
    Target(0).m_Capacity = 5;
    Target(1).m_Capacity = 5;
    m_Choice->m_Choices = {Make(1, 0)};
    Arrive(2);
    // The wing rebuilds the list as rooms open; the old choice stays subscribed to Room1Exit.
    m_Choice->m_Choices = {Make(1, 1)};
    m_Choice->m_Choices.reserve(16);  // moves the choices: their handlers must not care
    ASSERT_TRUE(RunUntil([&] { return Exit(0).GetCount() == 2; }));
    RunFrames(1);
    Arrive(1);
    EXPECT_EQ(sent[&Target(1)], 1);
    // The two arrivals at Room1Exit did not touch the new choice, which counts only its own agent.
    EXPECT_EQ(m_Choice->m_Choices[0].GetCount(), 1);
}

}  // namespace
