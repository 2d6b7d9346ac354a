// A cinema room's theater built in code inside the game scene (with its game manager, for the pause):
// a lobby leading to the entry, rows of seats that are dead ends off their row, a place behind each
// seat leading to the row's end and the exit doors, which send customers to the street and away.
// Customers come from the lobby one at a time or in groups; every seat pass is journaled.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/TextLabel3D.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeDestroy.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeTeleport.h"
#include "game/decor/UnlockableVisual.h"
#include "game/venues/CinemaSeat.h"
#include "game/venues/CinemaTheater.h"
#include "game/venues/CinemaTheaterLane.h"
#include "game/venues/RoomScreen.h"
#include "game/widgets/Effect.h"
#include "support/GameFixture.h"

namespace testsupport {

// Counts the unlock effects a seat plays.
class RecordingEffect : public game::Effect {
    ENGINE_COMPONENT(RecordingEffect)
public:
    // The callback runs before the method returns, so whatever waits for the effect goes on in the
    // same call, with no frames to run. An empty callback is allowed.
    void UnlockEffect(Action callback) override {
        ++unlockCount;
        if (callback) callback();
    }
    void LockEffect(Action callback) override {
        if (callback) callback();
    }
    int unlockCount = 0;
};

class TheaterFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The game scene must be running before BuildTheater, which instantiates the room into it.
        LaunchGameScene();
    }

    // `rows` rows of `seatsPerRow` seats, one unit apart, rows two units apart; the screen is past
    // the last row. Every seat has `steps` step objects, step i named "Seat S Step i".
    game::CinemaTheater& BuildTheater(int rows, int seatsPerRow, int steps = 0) {
        // The room is wired as a prototype and the scene gets a copy. The references taken below
        // belong to the prototype, so after Instantiate everything is looked up again through the
        // copy.
        auto room = engine::SceneObject::CreatePrototype("Room");
        auto& theater = room->AddComponent<game::CinemaTheater>();

        auto& lobby = AddNode<game::Node>(*room, "Lobby", {-2.0f, 0.0f, -3.0f});
        auto& entry = AddNode<game::NodeGroup>(*room, "Entry", {-2.0f, 0.0f, -1.0f});
        lobby.m_Nexts.emplace_back(&entry);
        theater.m_EntryNode = &entry;

        auto& street = AddNode<game::Node>(*room, "Street", {20.0f, 0.0f, 0.0f});
        auto& gone = AddNode<game::NodeDestroy>(*room, "Gone", {21.0f, 0.0f, 0.0f});
        street.m_Nexts.emplace_back(&gone);
        auto& door = AddNode<game::NodeTeleport>(*room, "Door", {static_cast<float>(seatsPerRow) + 2.0f, 0.0f, 0.0f});
        // Equal ends make the delay a fixed 0.1 s, so frame counts in tests don't vary.
        door.m_DelayRange = {0.1f, 0.1f};
        theater.m_ExitNodes.emplace_back(&door);

        int seatIndex = 0;
        for (int r = 0; r < rows; ++r) {
            // Row 1 has z = 2: its In node is at 1.5, its seats at 2, and its places and Out node
            // at 2.5.
            const float z = 2.0f * static_cast<float>(r);
            engine::SceneObject& rowObject = room->CreateChild("Row " + std::to_string(r));
            auto& lane = rowObject.AddComponent<game::CinemaTheaterLane>();
            auto& in = AddNode<game::NodeGroup>(rowObject, "Row " + std::to_string(r) + " In", {-1.0f, 0.0f, z - 0.5f});
            in.m_IncludeSelfInCount = true;
            auto& out = AddNode<game::Node>(rowObject, "Row " + std::to_string(r) + " Out",
                                            {static_cast<float>(seatsPerRow), 0.0f, z + 0.5f});
            out.m_Nexts.emplace_back(&door);
            lane.m_NodeIn = &in;
            lane.m_NodeOut = &out;
            entry.m_Nexts.emplace_back(&in);
            // The entry counts customers by row, through each In node, but takes its capacity from
            // the seats themselves, which are added in the inner loop.
            entry.m_CountGroup.emplace_back(&in);
            // seatIndex runs on across the rows: with 4 seats in a row, the first seat of row 1 is
            // "Seat 4". The name thus matches the index in m_Seats that Seat() takes.
            for (int s = 0; s < seatsPerRow; ++s, ++seatIndex) {
                const std::string name = "Seat " + std::to_string(seatIndex);
                const glm::vec3 at{static_cast<float>(s), 0.0f, z};
                auto& seatNode = AddNode<game::Node>(rowObject, name, at);
                seatNode.m_Capacity = 1;
                seatNode.m_SnapMode = game::Node::SnapMode::AFTER_REACH;
                auto& place = AddNode<game::Node>(rowObject, name + " Place", at + glm::vec3(0.0f, 0.0f, 0.5f));
                place.m_Nexts.emplace_back(&out);
                // The place is the only way on from the seat, so a locked place keeps the customer
                // seated. ArePlacesLocked reads exactly these nodes.
                seatNode.m_Nexts.emplace_back(&place);
                lane.m_Places.emplace_back(&place);
                in.m_Nexts.emplace_back(&seatNode);
                in.m_CapacityGroup.emplace_back(&seatNode);
                in.m_CountGroup.emplace_back(&seatNode);
                entry.m_CapacityGroup.emplace_back(&seatNode);

                auto& seat = seatNode.GetSceneObject().AddComponent<game::CinemaSeat>();
                seat.m_Node = &seatNode;
                // The effect, the unlock visual and the step objects all sit on this child, apart
                // from the seat's node, so showing or hiding the model doesn't touch the node.
                engine::SceneObject& model = seatNode.GetSceneObject().CreateChild(name + " Model");
                model.AddComponent<RecordingEffect>();
                seat.m_Model = &model;
                seat.m_UnlockVisual = &model.AddComponent<game::UnlockableVisual>();
                for (int i = 0; i < steps; ++i) {
                    seat.m_Steps.emplace_back(&model.CreateChild(name + " Step " + std::to_string(i)));
                }
                theater.m_Seats.emplace_back(&seat);
            }
            theater.m_RoomLanes.emplace_back(&lane);
        }

        engine::SceneObject& screenObject = room->CreateChild("Screen");
        auto& screen = screenObject.AddComponent<game::RoomScreen>();
        screen.m_Timer = &screenObject.CreateChild("Timer").AddComponent<engine::TextLabel3D>();
        screen.m_MoviePlayer = &screenObject.CreateChild("Player").AddComponent<engine::VideoPlayer>();
        screen.m_LightObject = &screenObject.CreateChild("Light");
        // The two clips differ, so the player's clip tells whether the screen is waiting or
        // showing the film.
        screen.m_WaitingClip = "textures/clips/countdown.png";
        screen.m_FilmClip = "textures/clips/film_0.png";
        theater.m_RoomScreen = &screen;

        engine::SceneObject& copy = GetScene().Instantiate(*room);
        m_Theater = copy.GetComponent<game::CinemaTheater>();
        // The street is plugged in only now because Find searches the scene, which holds the copy.
        // Without this call the door has no way on.
        m_Theater->PlugExitNodes(Find<game::Node>("Street"));
        for (game::Node* seatNode : m_Theater->GetAllSpotNodes()) {
            seatNode->onNodePassed.Add([this, seatNode](game::NodeAgent& agent) {
                seatPasses.push_back(agent.GetSceneObject().GetName());
                // The place is exactly 0.5 behind the seat, so a customer already moved there when
                // the event fires fails this strict check.
                EXPECT_LT(glm::distance(agent.GetSceneObject().GetPosition(), seatNode->GetPosition()), 0.5f)
                    << "a customer gets up where it sat";
            });
        }
        return *m_Theater;
    }

    template <class T>
    T* Find(const std::string& name) const {
        // Null comes back both for a missing object and for an object without the component. The
        // accessors below dereference at once, so they need BuildTheater to have run.
        engine::SceneObject* object = engine::SceneManager::GetScene().FindObject(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    game::Node& Lobby() const { return *Find<game::Node>("Lobby"); }
    game::NodeGroup& Entry() const { return *m_Theater->GetEntryNode(); }
    game::RoomScreen& Screen() const { return *m_Theater->GetRoomScreen(); }
    game::EScreenState State() const { return Screen().GetScreenState(); }
    const std::string& Label() const { return Screen().m_Timer->GetText(); }
    bool IsLabelShown() const { return Screen().m_Timer->GetSceneObject().IsActiveSelf(); }
    bool IsLightOn() const { return Screen().m_LightObject->IsActiveSelf(); }
    const engine::VideoPlayer& Player() const { return *Screen().m_MoviePlayer; }
    game::CinemaSeat& Seat(int index) const { return *m_Theater->m_Seats[static_cast<size_t>(index)]; }
    // One unlocked place is enough for false. A theater with no places gives true.
    bool ArePlacesLocked() const {
        for (const auto& lane : m_Theater->m_RoomLanes) {
            for (const auto& place : lane->m_Places) {
                if (!place->m_Locked) return false;
            }
        }
        return true;
    }
    int SeatedCount() const {
        int count = 0;
        for (game::Node* seat : m_Theater->GetAllSpotNodes()) count += seat->GetCount();
        return count;
    }

    // A customer set out from the lobby.
    game::NodeAgent& Customer() {
        engine::SceneObject& object = GetScene().CreateObject("Customer " + std::to_string(++m_CustomerCount));
        // The position is set before Play, so the walk starts at the lobby and not at the scene's
        // origin. The object's name is what later appears in seatPasses.
        object.SetPosition(Lobby().GetPosition());
        auto& agent = object.AddComponent<game::NodeAgent>();
        agent.m_Speed = 5.0f;
        agent.Play(Lobby());
        return agent;
    }
    // Frames until the next customer passes the entry into the room: it runs the theater's cycle
    // in that frame. False if none did within `maxFrames`.
    bool RunUntilSomeoneEnters(int maxFrames = 600) {
        int passes = 0;
        // The handler refers to a local counter, so it has to be removed before this returns. The
        // loop stops right after the frame of the first pass, leaving the theater in the state
        // that frame produced.
        const engine::EventToken token = Entry().onNodePassed.Add([&passes](game::NodeAgent&) { ++passes; });
        for (int i = 0; i < maxFrames && passes == 0; ++i) RunFrames(1);
        Entry().onNodePassed.Remove(token);
        return passes > 0;
    }
    // Frames are counted at 60 a second and rounded to the nearest: 1.01 s is 60.6 frames, so 61
    // are run. Without the 0.5 the cast would always round down.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::vector<std::string> seatPasses;  // the name of every customer leaving a seat, in order

private:
    template <class T>
    static T& AddNode(engine::SceneObject& parent, const std::string& name, const glm::vec3& position) {
        engine::SceneObject& object = parent.CreateChild(name);
        // The position is local to the parent, but the row objects are never moved, so nodes in
        // different rows share the room's coordinates.
        object.SetLocalPosition(position);
        return object.AddComponent<T>();
    }

    // Points into the scene's copy and is null until BuildTheater sets it. The scene owns the
    // theater.
    game::CinemaTheater* m_Theater = nullptr;
    int m_CustomerCount = 0;
};

}  // namespace testsupport
