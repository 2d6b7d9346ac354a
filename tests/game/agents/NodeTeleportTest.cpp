/*
 * Follows agents through a teleporting node: they are hidden on arrival, held for a delay in
 * scaled time, then placed at the destination, shown again and sent on from there. The fixture's
 * journal records the order of these events, while handlers on the doors capture scaled and real
 * time for the delay checks. Further tests cover several agents inside at once, a null destination
 * and an agent destroyed while hidden.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "engine/core/Time.h"
#include "game/agents/NodeTeleport.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeTeleport;

// Agents spawned at Start reach the doors on their first frame and reappear at Outside, from which
// they walk on to Street.
class NodeTeleportTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        m_Start = &AddNode("Start");
        m_Doors = &AddNode<NodeTeleport>("Doors");
        // Equal ends make the delay exactly 0.5 seconds, so its length can be tested.
        m_Doors->m_DelayRange = {0.5f, 0.5f};
        m_Outside = &AddNode("Outside", {10.0f, 0.0f, 0.0f});
        m_Doors->m_TeleportDestination = m_Outside;
        Node& street = AddNode("Street", {20.0f, 0.0f, 0.0f});
        // Doors has no link to Outside: the way there is the teleport destination alone, and
        // ordinary routing resumes with the link from Outside to Street.
        Link(*m_Start, {m_Doors});
        Link(*m_Outside, {&street});
        // Outside is not watched, so the expected journals go from "passed Doors" straight to
        // "targeted Street".
        Watch(*m_Doors);
        Watch(street);
    }

    Node* m_Start = nullptr;
    NodeTeleport* m_Doors = nullptr;
    Node* m_Outside = nullptr;
};

TEST_F(NodeTeleportTest, HidesTheAgentForTheDelayOfScaledTimeThenRestartsItAtTheDestination) {
    for (const float timeScale : {1.0f, 1.75f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        TearDown();
        // Entries from the previous time scale would otherwise come ahead of this run's and break
        // the exact comparisons.
        journal.clear();
        SetUp();
        engine::Time::SetTimeScale(timeScale);
        NodeAgent& agent = Spawn(*m_Start);
        Watch(agent);
        double arrived = 0.0, arrivedReal = 0.0, restarted = 0.0, restartedReal = 0.0;
        m_Doors->onNodeReached.Add([&](NodeAgent&) {
            arrived = engine::Time::TimeSinceStart();
            arrivedReal = engine::Time::RealTimeSinceStartup();
        });
        // The checks sit inside the handler because the order matters: by the time onNodePassed
        // fires, the agent has to be at the destination and active already. Looking after the
        // frame would not show that.
        m_Doors->onNodePassed.Add([&](NodeAgent& a) {
            restarted = engine::Time::TimeSinceStart();
            restartedReal = engine::Time::RealTimeSinceStartup();
            EXPECT_EQ(a.GetSceneObject().GetPosition(), m_Outside->GetPosition());
            EXPECT_TRUE(a.GetSceneObject().IsActiveSelf());
        });

        RunFrames(1);
        EXPECT_FALSE(agent.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(journal, (std::vector<std::string>{"targeted Doors", "reached Doors", "block Doors"}));
        // A restart time of 0 doubles as "not restarted yet".
        ASSERT_TRUE(RunUntil([&] { return restarted > 0.0; }, 120));
        EXPECT_GE(restarted - arrived, 0.5 - 1e-6);
        // The delay is checked once per frame, so the restart may come late by less than one
        // scaled step.
        EXPECT_LT(restarted - arrived, 0.5 + kStep * timeScale);
        // At scale 1.75 the 0.5 scaled seconds pass in about 0.286 real seconds.
        EXPECT_NEAR(restartedReal - arrivedReal, 0.5 / timeScale, kStep + 1e-6) << "shorter in real time when sped up";
        EXPECT_EQ(journal, (std::vector<std::string>{"targeted Doors", "reached Doors", "block Doors", "passed Doors",
                                                     "targeted Street", "walk"}));
        EXPECT_EQ(m_Doors->GetCount(), 0);
        EXPECT_EQ(agent.GetNode(), m_Outside);
    }
}

TEST_F(NodeTeleportTest, SeveralAgentsGoThroughAtOnceEachWithItsOwnDelay) {
    m_Doors->m_DelayRange = {0.2f, 1.0f};
    std::vector<NodeAgent*> agents;
    for (int i = 0; i < 6; ++i) agents.push_back(&Spawn(*m_Start));
    RunFrames(1);
    // All six are held together, so the doors do not serve agents one after another as the queue
    // does.
    EXPECT_EQ(m_Doors->GetCount(), 6);
    // Shorter than the smallest possible delay of 0.2, so nobody may be out yet. The further
    // second brings the total to 1.1, past the largest delay of 1.0.
    RunSeconds(0.1);
    EXPECT_EQ(m_Doors->GetCount(), 6);
    RunSeconds(1.0);
    EXPECT_EQ(m_Doors->GetCount(), 0);
    EXPECT_EQ(JournalCount("targeted Street"), 6);
}

TEST_F(NodeTeleportTest, WithoutADestinationTheAgentStaysHiddenAndADestroyedOneIsForgotten) {
    m_Doors->m_TeleportDestination = nullptr;
    NodeAgent& lost = Spawn(*m_Start);
    NodeAgent& destroyed = Spawn(*m_Start);
    RunFrames(1);
    GetScene().Destroy(destroyed.GetSceneObject());
    // Four times the delay, so the agent is not just still waiting when it is found hidden.
    RunSeconds(2.0);
    EXPECT_FALSE(lost.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(lost.GetNode(), m_Doors);
    // The lost agent still counts on the doors, and the destroyed one has left the count.
    EXPECT_EQ(m_Doors->GetCount(), 1);
}

}  // namespace
