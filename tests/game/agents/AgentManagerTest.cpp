/*
 * Checks the registry of live agents: how an agent enters it, what a global pause and resume do to
 * those listed, and how the destruction of an agent or of the registry itself is handled. Start
 * leads to End 100 units away, so at 5 units per second a walker is still on its way, and still
 * listed on End, when a test looks at it. An agent enters with its first Play and leaves when its
 * destruction takes effect at the end of a frame, so the tests run a frame before they count
 * again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeTeleport.h"

namespace {

using game::AgentManager;
using game::Node;
using game::NodeAgent;
using Status = game::NodeAgent::Status;

class AgentManagerTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        m_Registry = &GetScene().CreateObject("Managers").AddComponent<AgentManager>();
        m_Start = &AddNode("Start");
        m_End = &AddNode("End", {100.0f, 0.0f, 0.0f});
        Link(*m_Start, {m_End});
    }

    AgentManager* m_Registry = nullptr;
    Node* m_Start = nullptr;
    Node* m_End = nullptr;
};

TEST_F(AgentManagerTest, AnAgentIsRegisteredOnceWhenFirstPlayed) {
    NodeAgent& agent = AddAgent();
    EXPECT_FALSE(m_Registry->IsRegistered(agent));
    agent.Play(*m_Start);
    agent.Play(*m_Start);  // a teleport plays it again
    // A direct call after two plays: the count stays at 1, so a repeated registration is ignored.
    m_Registry->RegisterAgent(agent);
    EXPECT_TRUE(m_Registry->IsRegistered(agent));
    EXPECT_EQ(m_Registry->GetAgentCount(), 1);
}

TEST_F(AgentManagerTest, PauseFreezesOnlyTheAgentsThatExistAndResumeSetsEveryoneGoing) {
    NodeAgent& walker = Spawn(*m_Start);
    // With no nexts, an agent played from here is blocked at once. The resume must bring it back
    // to BLOCKED and not to WALKING.
    Node& dead = AddNode("DeadEnd");
    NodeAgent& blocked = Spawn(dead);
    Watch(dead);
    RunFrames(5);
    m_Registry->Pause();
    EXPECT_TRUE(m_Registry->IsPaused());
    NodeAgent& newcomer = Spawn(*m_Start);
    const float frozenAt = walker.GetSceneObject().GetPosition().x;
    RunFrames(30);
    EXPECT_EQ(walker.GetSceneObject().GetPosition().x, frozenAt);
    EXPECT_EQ(blocked.GetStatus(), Status::PAUSED);
    EXPECT_EQ(newcomer.GetStatus(), Status::WALKING) << "spawned during the pause: not paused";
    EXPECT_GT(newcomer.GetSceneObject().GetPosition().x, 0.0f);

    int walks = 0;
    // Both agents share one counter: the walker goes from PAUSED to WALKING and adds 1, the
    // newcomer is walking already and adds nothing.
    walker.OnWalk.Add([&] { ++walks; });
    newcomer.OnWalk.Add([&] { ++walks; });
    m_Registry->Resume();
    EXPECT_FALSE(m_Registry->IsPaused());
    EXPECT_EQ(walks, 1) << "OnWalk for the agent that was not walking only";
    EXPECT_EQ(walker.GetStatus(), Status::WALKING);
    EXPECT_EQ(blocked.GetStatus(), Status::BLOCKED) << "it had arrived: waiting again, no second arrival";
    RunFrames(1);
    EXPECT_GT(walker.GetSceneObject().GetPosition().x, frozenAt);
    EXPECT_EQ(JournalCount("reached DeadEnd"), 0);
}

TEST_F(AgentManagerTest, PauseAndResumeBeforeAnyRegistrationDoNothing) {
    m_Registry->Pause();
    m_Registry->Resume();
    EXPECT_EQ(m_Registry->GetAgentCount(), 0);
    NodeAgent& agent = Spawn(*m_Start);
    EXPECT_EQ(agent.GetStatus(), Status::WALKING);
}

TEST_F(AgentManagerTest, DestroyedAgentsLeaveTheRegistryAtTheEndOfTheFrame) {
    std::vector<NodeAgent*> agents;
    for (int i = 0; i < 6; ++i) agents.push_back(&Spawn(*m_Start));
    // The first round removes indices 0 and 3, the second 5 and 1, so entries go from the front,
    // middle and back. The later Pause must still reach the two that remain, 2 and 4.
    GetScene().Destroy(agents[0]->GetSceneObject());
    GetScene().Destroy(agents[3]->GetSceneObject());
    EXPECT_EQ(m_Registry->GetAgentCount(), 6) << "until the end of the frame";
    RunFrames(1);
    EXPECT_EQ(m_Registry->GetAgentCount(), 4);
    for (size_t i : {1u, 2u, 4u, 5u}) EXPECT_TRUE(m_Registry->IsRegistered(*agents[i]));
    GetScene().Destroy(agents[5]->GetSceneObject());
    GetScene().Destroy(agents[1]->GetSceneObject());
    RunFrames(1);
    m_Registry->Pause();
    EXPECT_EQ(agents[2]->GetStatus(), Status::PAUSED);
    EXPECT_EQ(agents[4]->GetStatus(), Status::PAUSED);
    EXPECT_EQ(m_Registry->GetAgentCount(), 2);
}

TEST_F(AgentManagerTest, ACopyOfARegisteredAgentIsNotRegisteredUntilPlayed) {
    NodeAgent& original = Spawn(*m_Start);
    NodeAgent& other = Spawn(*m_Start);
    // The source is already registered. If the copy took over that registration, destroying it
    // would drop the original or the other agent from the list.
    engine::SceneObject& copyObject = GetScene().Instantiate(original.GetSceneObject());
    NodeAgent& copy = *copyObject.GetComponent<NodeAgent>();
    EXPECT_FALSE(m_Registry->IsRegistered(copy));
    GetScene().Destroy(copyObject);
    RunFrames(1);
    EXPECT_TRUE(m_Registry->IsRegistered(original));
    EXPECT_TRUE(m_Registry->IsRegistered(other));
    EXPECT_EQ(m_Registry->GetAgentCount(), 2);
    EXPECT_EQ(m_End->GetCount(), 2) << "the copy was never listed on the node either";
}

TEST_F(AgentManagerTest, AgentsOutliveADestroyedRegistry) {
    NodeAgent& agent = Spawn(*m_Start);
    // The registry goes first, so the agent's own destruction has to manage without it and still
    // take the agent off End's list.
    GetScene().Destroy(m_Registry->GetSceneObject());
    RunFrames(1);
    GetScene().Destroy(agent.GetSceneObject());
    RunFrames(1);
    EXPECT_EQ(m_End->GetCount(), 0);
}

}  // namespace
