/*
 * Tests a waiting line that builds its own chain of nodes: a queue at the head, single-agent
 * places behind it and an entry group at the tail, connected to existing in and out nodes. Layout
 * tests check positions, links and capacities after Init and after a place is added. A running
 * test then sends agents through the chain and listens to the queue's events through the line's
 * register methods. Init has to come after the offset and the in and out nodes are set, since it
 * uses all three.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "GraphFixture.h"
#include "engine/core/Time.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"
#include "game/agents/WaitingLine.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::WaitingLine;

// A line at O = (10, 0, 0) stepping d = (0, 0, 2) outward, under a turned and scaled hall, between
// In and a far Out.
class WaitingLineTest : public testsupport::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        engine::SceneObject& hall = GetScene().CreateObject("Hall");
        hall.SetPosition({3.0f, 0.0f, 3.0f});
        // The turned and doubled parent makes world and local space differ. A layout that applied
        // the offset in local space would put the nodes at other positions than ExpectAt computes.
        hall.SetRotation(glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f)));
        hall.SetLocalScale(glm::vec3(2.0f));
        engine::SceneObject& object = GetScene().CreateObject("Line", &hall);
        object.SetPosition(kOrigin);
        m_Line = &object.AddComponent<WaitingLine>();
        m_Line->m_Offset = kOffset;
        m_In = &AddNode("In", {10.0f, 0.0f, 40.0f});
        m_Out = &AddNode("Out", {10.0f, 0.0f, -200.0f});
        // Gives the in node a link of its own before Init, so a test can tell appending from
        // replacing.
        m_In->m_Nexts = {engine::Ref<Node>(m_Out)};  // the way past the line
        m_Line->m_In = m_In;
        m_Line->m_Out = m_Out;
    }

    // Turns references into plain pointers so that whole lists can be compared. A reference whose
    // node is gone shows up as null.
    static std::vector<Node*> Resolve(const std::vector<engine::Ref<Node>>& refs) {
        std::vector<Node*> nodes;
        for (const auto& ref : refs) nodes.push_back(ref.Get());
        return nodes;
    }

    // Expects the node to stand the given number of offsets from the head, in world space: step 3
    // is (10, 0, 6). The tolerance covers rounding in the conversion through the parent's
    // transform.
    void ExpectAt(const Node& node, int steps) const {
        const glm::vec3 expected = kOrigin + kOffset * static_cast<float>(steps);
        const glm::vec3 position = node.GetPosition();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(position[axis], expected[axis], 1e-4f) << "axis " << axis;
    }

    static constexpr glm::vec3 kOrigin{10.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kOffset{0.0f, 0.0f, 2.0f};
    WaitingLine* m_Line = nullptr;
    Node* m_In = nullptr;
    Node* m_Out = nullptr;
};

TEST_F(WaitingLineTest, InitLaysOutQueuePlacesAndEntryWithTheEntryCountingAllButTheLastPlace) {
    struct Case {
        int32_t capacity;
        size_t places;
        int32_t entryCapacity;
    };
    // Capacity 5 gives the queue at step 0, three places at steps 1 to 3 and the entry at step 4.
    // The entry sums the queue and the first two places, hence 3. Capacity 2 is the smallest case
    // tried: queue and entry with nothing between, and the entry counts the queue alone.
    for (const Case& c : {Case{5, 3, 3}, Case{2, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity);
        // Init adds a link to the in node, so the second capacity needs a new graph to find just
        // the one original link there.
        TearDown();
        SetUp();
        m_Line->Init(c.capacity, 2.0f);
        game::NodeQueue& queue = *m_Line->GetQueue();
        game::NodeGroup& entry = *m_Line->GetEntry();
        const std::vector<Node*> places = Resolve(m_Line->GetNodes());
        ASSERT_EQ(places.size(), c.places);

        ExpectAt(queue, 0);
        for (size_t i = 0; i < places.size(); ++i) ExpectAt(*places[i], static_cast<int>(i) + 1);
        ExpectAt(entry, c.capacity - 1);
        EXPECT_EQ(queue.GetSceneObject().GetName(), "NodeQueue");
        EXPECT_EQ(entry.GetSceneObject().GetName(), "Entry");
        EXPECT_EQ(queue.GetSceneObject().GetParent(), &m_Line->GetSceneObject());
        EXPECT_EQ(entry.GetSceneObject().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "world placement kept";

        EXPECT_EQ(queue.m_PassRate, 2.0f);
        EXPECT_EQ(Resolve(queue.m_Nexts), std::vector<Node*>{m_Out});
        // The chain Entry -> last place -> ... -> first place -> Queue, one agent per node.
        Node* ahead = &queue;
        // Walks outward from the head, where a node has to lead to the one before it. After the
        // loop, ahead is the last place, or the queue itself if there are no places, and that is
        // where the entry must lead.
        for (Node* place : places) {
            EXPECT_EQ(place->m_Capacity, 1);
            EXPECT_EQ(place->GetSceneObject().GetName(), "Node");
            EXPECT_EQ(Resolve(place->m_Nexts), std::vector<Node*>{ahead});
            ahead = place;
        }
        EXPECT_EQ(Resolve(entry.m_Nexts), std::vector<Node*>{ahead});
        EXPECT_EQ(entry.GetCapacity(), c.entryCapacity);
        // Both sums have to run over the same nodes, or the entry would compare a count with a
        // capacity that belongs to others.
        EXPECT_EQ(Resolve(entry.m_CountGroup), Resolve(entry.m_CapacityGroup));
        EXPECT_EQ(Resolve(m_In->m_Nexts), (std::vector<Node*>{m_Out, &entry})) << "appended to the in node";
    }
}

TEST_F(WaitingLineTest, AddNodePutsAPlaceWhereTheEntryStoodAndMovesTheEntryOut) {
    m_Line->Init(5, 2.0f);
    // Taken before the call because the new place has to link to what was the last place until
    // then.
    const std::vector<Node*> before = Resolve(m_Line->GetNodes());
    m_Line->AddNode();
    const std::vector<Node*> places = Resolve(m_Line->GetNodes());
    ASSERT_EQ(places.size(), 4u);
    Node& added = *places.back();
    ExpectAt(added, 4);
    ExpectAt(*m_Line->GetEntry(), 5);
    EXPECT_EQ(added.m_Capacity, 1);
    EXPECT_EQ(added.GetSceneObject().GetParent(), &m_Line->GetSceneObject());
    EXPECT_EQ(Resolve(added.m_Nexts), std::vector<Node*>{before.back()});
    EXPECT_EQ(Resolve(m_Line->GetEntry()->m_Nexts), std::vector<Node*>{&added});
    // The former last place is no longer the last, so the entry now counts it as well: 3 becomes
    // 4.
    EXPECT_EQ(m_Line->GetEntry()->GetCapacity(), 4);
}

TEST_F(WaitingLineTest, AgentsFillTheLinePlaceByPlaceAndLeaveItOneAPassRate) {
    m_Line->Init(4, 1000.0f);  // nobody leaves until the rate is set
    // Replaces both links, so that the in node cannot send agents past the line to Out.
    m_In->m_Nexts = {engine::Ref<Node>(m_Line->GetEntry())};
    std::vector<double> reached, passed;
    const engine::EventToken reachedToken =
        m_Line->RegisterQueueReached([&](NodeAgent&) { reached.push_back(engine::Time::TimeSinceStart()); });
    const engine::EventToken passedToken =
        m_Line->RegisterQueuePassed([&](NodeAgent&) { passed.push_back(engine::Time::TimeSinceStart()); });
    for (int i = 0; i < 5; ++i) Spawn(*m_In, 8.0f);

    RunSeconds(10.0);
    const std::vector<Node*> places = Resolve(m_Line->GetNodes());
    // Five agents meet a line with four nodes: one stands on the queue, one on each of the two
    // places, and two share the entry.
    EXPECT_EQ(m_Line->GetQueue()->GetCount(), 1);
    EXPECT_EQ(places[0]->GetCount(), 1);
    EXPECT_EQ(places[1]->GetCount(), 1);
    // Asks for the agent list, because the entry's GetCount sums its members and leaves out those
    // standing on it.
    EXPECT_EQ(m_Line->GetEntry()->GetAgents().size(), 2u) << "the tail waits on the entry";
    // The entry counts the queue and the first place, two agents against a capacity of 2, so it is
    // closed. The last place is left out of this sum.
    EXPECT_FALSE(m_Line->GetEntry()->CanBeTargeted());
    // The event reports arrival at the queue node itself, not joining the line.
    EXPECT_EQ(reached.size(), 1u);

    // The new rate applies to the wait already running. The head has been standing there for
    // longer than one second, so the five releases need only four further waits plus the steps
    // between them, which fit into 6.5 seconds.
    m_Line->SetPassRate(1.0f);
    // Each one walks up to the queue node and waits there a whole pass rate.
    RunSeconds(6.5);
    ASSERT_EQ(passed.size(), 5u);
    for (size_t i = 1; i < passed.size(); ++i) EXPECT_GT(passed[i] - passed[i - 1], 1.0) << "release " << i;
    EXPECT_EQ(reached.size(), 5u);

    m_Line->UnregisterQueueReached(reachedToken);
    m_Line->UnregisterQueuePassed(passedToken);
    // A sixth agent passes through after both handlers are gone. It shows up in Out's count, while
    // the recorded releases stay at five.
    Spawn(*m_In, 8.0f);
    RunSeconds(10.0);
    EXPECT_EQ(m_Out->GetCount(), 6);
    EXPECT_EQ(passed.size(), 5u) << "no longer told";
}

TEST_F(WaitingLineTest, SetPassRateWritesTheQueuesRate) {
    m_Line->SetPassRate(3.0f);  // not built yet: nothing to write
    m_Line->Init(3, 2.0f);
    m_Line->SetPassRate(0.5f);
    // The latest value holds: Init set 2, and the call after it overwrites that on the queue.
    EXPECT_EQ(m_Line->GetQueue()->m_PassRate, 0.5f);
}

}  // namespace
