/*
 * Runs the queue node frame by frame and checks when it lets agents go. The fixture's handlers
 * note the scaled time at which an agent reaches the queue and at which it sets out again, and the
 * tests compare those times with the pass rate of 2 seconds. Other tests follow the cooldown
 * events and the waiting count, including when the way out is locked or the agent at the head is
 * destroyed. Agents have to be spawned through Start after the handlers are attached, or their
 * times are missed.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "engine/core/Time.h"
#include "game/agents/NodeQueue.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeQueue;

// Agents spawned at Start reach the queue on their first frame (it stands at the same place); a
// released agent walks off towards the far Out node.
class NodeQueueTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        m_Start = &AddNode("Start");
        m_Queue = &AddNode<NodeQueue>("Queue");
        m_Queue->m_PassRate = 2.0f;
        m_Out = &AddNode("Out", {0.0f, 0.0f, 100.0f});
        Link(*m_Start, {m_Queue});
        Link(*m_Queue, {m_Out});
        // Both handlers write into maps keyed by the agent's address, so a test can look up one
        // agent's times later. Looking up an agent that was never recorded with operator[] would
        // insert a time of 0, which is why the tests first wait for the releases.
        m_Queue->onNodeReached.Add([this](NodeAgent& a) { arrivals[&a] = engine::Time::TimeSinceStart(); });
        m_Queue->onNodePassed.Add([this](NodeAgent& a) { releases[&a] = engine::Time::TimeSinceStart(); });
    }

    // Spawns an agent that reaches the queue in the first frame after scaled time `at`.
    NodeAgent& ArriveAfter(double at) {
        // The argument is a point on the scaled clock, not a delay. Two calls with the same value
        // therefore put both agents at Start at practically the same moment, and ArriveAfter(20.0)
        // waits only for what is left until 20.
        RunSeconds(at - engine::Time::TimeSinceStart());
        return Spawn(*m_Start);
    }

    Node* m_Start = nullptr;
    NodeQueue* m_Queue = nullptr;
    Node* m_Out = nullptr;
    std::map<NodeAgent*, double> arrivals;
    std::map<NodeAgent*, double> releases;
};

TEST_F(NodeQueueTest, ReleasesOneAgentPerPassRateOfScaledTime) {
    for (const float timeScale : {1.0f, 1.75f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        TearDown();  // a fresh scene and clock for each scale
        // The keys point at agents of the scene just torn down, so entries kept from the previous
        // scale would falsify the release count below.
        arrivals.clear();
        releases.clear();
        SetUp();
        engine::Time::SetTimeScale(timeScale);
        // One step of real time covers kStep * timeScale of scaled time, so the tolerances have to
        // grow with the scale. The small addition absorbs rounding.
        const double frame = kStep * timeScale + 1e-6;

        NodeAgent& a = ArriveAfter(10.0);
        NodeAgent& b = ArriveAfter(11.0);
        ASSERT_TRUE(RunUntil([&] { return releases.size() == 2; }));
        EXPECT_NEAR(arrivals[&a], 10.0, 2 * frame);
        EXPECT_GT(releases[&a] - arrivals[&a], 2.0) << "A goes on the first frame after t = 12";
        EXPECT_LE(releases[&a] - arrivals[&a], 2.0 + frame);
        // B arrives near 11. Counted from its own arrival it would leave just after 13, but A
        // leaves just after 12, so B has to stay until just after 14.
        EXPECT_GT(releases[&b] - releases[&a], 2.0) << "B more than 2 s after A's release, not after its arrival";
        EXPECT_LE(releases[&b] - releases[&a], 2.0 + frame);
        EXPECT_EQ(a.GetNextNode(), m_Out) << "released through the base rule in the same step";
    }
}

TEST_F(NodeQueueTest, AWaitRunsFromTheFirstArrivalUntilTheReleaseThatEmptiesTheQueue) {
    std::vector<std::string> cooldown;
    std::vector<float> progress;
    m_Queue->OnNodeCooldownStart.Add([&] { cooldown.push_back("start"); });
    m_Queue->OnNodeCooldownEnd.Add([&] { cooldown.push_back("end"); });
    m_Queue->OnNodeCooldown.Add([&](float value) { progress.push_back(value); });

    NodeAgent& a = ArriveAfter(1.0);
    ArriveAfter(1.0);
    RunFrames(2);  // both are waiting now
    EXPECT_EQ(cooldown, (std::vector<std::string>{"start"}));
    // Both agents arrived in the same frame, so their reports come in pairs.
    ASSERT_EQ(progress.size() % 2, 0u);
    // Remembers where the next frame's two reports will start, at index frames and frames + 1.
    const size_t frames = progress.size();
    RunFrames(1);
    ASSERT_EQ(progress.size(), frames + 2) << "every waiting agent reports the wait once per frame";
    EXPECT_EQ(progress[frames], progress[frames + 1]);
    // The reported value is the elapsed share of the pass rate: half a second after the first
    // arrival it would be 0.5 / 2 = 0.25.
    EXPECT_NEAR(progress[frames], static_cast<float>(engine::Time::TimeSinceStart() - arrivals[&a]) / 2.0f, 1e-4f);

    ASSERT_TRUE(RunUntil([&] { return releases.size() == 2; }));
    EXPECT_EQ(cooldown, (std::vector<std::string>{"start", "start", "end"}))
        << "the first release restarts the wait; the second empties the queue";
    for (const float value : progress) EXPECT_LE(value, 1.0f);

    NodeAgent& late = ArriveAfter(20.0);
    ASSERT_TRUE(RunUntil([&] { return releases.count(&late) == 1; }));
    EXPECT_EQ(cooldown.back(), "end");
    // Three events from the first two agents plus one start and one end for the late one. The long
    // idle time before 20 earns it no early release.
    EXPECT_EQ(cooldown.size(), 5u) << "the late agent restarted the wait at its own arrival";
    EXPECT_GT(releases[&late] - arrivals[&late], 2.0);
}

TEST_F(NodeQueueTest, AReleasedAgentWithNowhereToGoLeavesTheWaitingOrderAndTheQueueGoesOn) {
    m_Out->m_Locked = true;
    NodeAgent& a = ArriveAfter(1.0);
    NodeAgent& b = ArriveAfter(1.0);
    RunFrames(1);
    EXPECT_EQ(m_Queue->GetWaitingCount(), 2);
    // Slightly more than one pass rate, enough for A but not for B, whose wait starts at A's
    // release.
    RunSeconds(2.1);
    EXPECT_EQ(m_Queue->GetWaitingCount(), 1) << "A was released, though it stays blocked here";
    EXPECT_EQ(a.GetStatus(), NodeAgent::Status::BLOCKED);
    RunSeconds(2.0);
    EXPECT_EQ(m_Queue->GetWaitingCount(), 0) << "B is released after it";
    // Leaving the waiting order does not move an agent: without a targetable next, B still belongs
    // to the queue node.
    EXPECT_EQ(b.GetNode(), m_Queue);
    EXPECT_TRUE(releases.empty()) << "nobody set out: no onNodePassed";
}

// A destroyed agent leaves the waiting order with the agent list, or the agents behind it would wait
// for it forever.
TEST_F(NodeQueueTest, ADestroyedAgentAtTheHeadDoesNotHoldUpTheQueue) {
    NodeAgent& a = ArriveAfter(1.0);
    NodeAgent& b = ArriveAfter(1.0);
    RunFrames(1);
    GetScene().Destroy(a.GetSceneObject());
    RunFrames(1);
    // The waiting order and the node's agent list are separate, so both must have dropped the
    // destroyed agent and kept B.
    EXPECT_EQ(m_Queue->GetWaitingCount(), 1);
    EXPECT_EQ(m_Queue->GetCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return releases.count(&b) == 1; }, 200));
    EXPECT_GT(releases[&b] - arrivals[&b], 2.0);
}

}  // namespace
