// The authored theater that cinema rooms place: twenty seats in four rows that run a whole screening.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeDestroy.h"
#include "game/startup/GameComponents.h"
#include "game/venues/CinemaTheater.h"
#include "support/GameFixture.h"

namespace {

// Instantiates the authored theater and puts a small street around it: Lobby feeds the theater's
// entry node, Street leads to a NodeDestroy. The three pointers refer to components that the scene
// owns, so they hold only while that scene lives.
class TheaterTemplateTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LaunchGameScene();
        engine::SceneObject& copy = GetScene().Instantiate(m_Libraries.templates.Get("templates/theater"));
        m_Theater = copy.GetComponent<game::CinemaTheater>();
        ASSERT_NE(m_Theater, nullptr);
        m_Lobby = &AddNode<game::Node>("Lobby", {-4.2f, 0.0f, -6.0f});
        m_Lobby->m_Nexts.emplace_back(m_Theater->GetEntryNode());
        m_Street = &AddNode<game::Node>("Street", {12.0f, 0.0f, -6.0f});
        // Customers who come out reach this node and are removed from the scene; the last check of
        // the test, that no customer can be found, depends on it.
        m_Street->m_Nexts.emplace_back(&AddNode<game::NodeDestroy>("Gone", {14.0f, 0.0f, -6.0f}));
    }

    template <class T>
    T& AddNode(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.SetPosition(position);
        return object.AddComponent<T>();
    }

    game::GameLibraries m_Libraries{CINEMA_DATA_DIR};
    game::CinemaTheater* m_Theater = nullptr;
    game::Node* m_Lobby = nullptr;
    game::Node* m_Street = nullptr;
};

TEST_F(TheaterTemplateTest, TwentySeatsInFourRowsFillForOneScreeningAndEmptyAfterIt) {
    game::CinemaTheater& theater = *m_Theater;
    ASSERT_EQ(theater.m_Seats.size(), 20u) << "as many seats as the seat track opens";
    ASSERT_EQ(theater.m_RoomLanes.size(), 4u);
    ASSERT_EQ(theater.m_ExitNodes.size(), 1u);
    theater.Init(3);
    theater.ChangeMovieDuration(5.0f);
    theater.PlugExitNodes(m_Street);
    // Until seats are opened the entry has no room, so this comes before OpenSeat.
    EXPECT_EQ(theater.GetEntryNode()->GetCapacity(), 0);
    theater.OpenSeat(20);
    EXPECT_EQ(theater.GetEntryNode()->GetCapacity(), 20);

    std::vector<std::string> passes;
    for (game::Node* seat : theater.GetAllSpotNodes()) {
        EXPECT_EQ(seat->GetSceneObject().GetTag(), "Seat");
        // Names are stored and not agents, because the agents no longer exist when the list is
        // read at the end.
        seat->onNodePassed.Add(
            [&passes](game::NodeAgent& agent) { passes.push_back(agent.GetSceneObject().GetName()); });
    }
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& object = GetScene().CreateObject("Customer " + std::to_string(i));
        object.SetPosition(m_Lobby->GetPosition());
        auto& agent = object.AddComponent<game::NodeAgent>();
        agent.m_Speed = 2.5f;
        agent.Play(*m_Lobby);
    }

    // Four seconds at 60 frames each: long enough for everyone to sit down, short enough that no
    // seat has let its customer go.
    RunFrames(60 * 4);
    int seated = 0;
    for (game::Node* seat : theater.GetAllSpotNodes()) seated += seat->GetCount();
    EXPECT_EQ(seated, 20);
    EXPECT_EQ(theater.GetRoomScreen()->GetScreenState(), game::EScreenState::MOVIE) << "the twentieth filled the room";
    EXPECT_TRUE(passes.empty());

    RunFrames(60 * 3);
    EXPECT_EQ(passes.size(), 20u);
    // The set drops repeated names, so twenty entries with twenty distinct names mean that no
    // customer was reported twice.
    EXPECT_EQ(std::set<std::string>(passes.begin(), passes.end()).size(), 20u) << "each passes only its own seat";
    // Ten more seconds let everyone walk out to the street; the pass count must not grow
    // meanwhile.
    RunFrames(60 * 10);
    EXPECT_EQ(passes.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GetScene().FindObject("Customer " + std::to_string(i)), nullptr);
}

}  // namespace
