// The seats, rows and screen of one cinema room, and its screening cycle: the first customer in starts
// the screen's countdown, the film plays when it runs out or when the room is full, and once the film
// is over the rows open for one frame so that everyone seated gets up and leaves.
//
// The cinema room drives it: Init with the room's countdown, OpenSeat from its seat track,
// ChangeMovieDuration from its duration track, PlugExitNodes towards the wing, OnUnlockNewStep at a
// visual step, and it pays each customer who leaves a seat by listening to GetAllSpotNodes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeTeleport.h"
#include "game/venues/CinemaSeat.h"
#include "game/venues/CinemaTheaterLane.h"
#include "game/venues/RoomScreen.h"

namespace game {

class NodeAgent;

class CinemaTheater : public engine::Component {
    ENGINE_COMPONENT(CinemaTheater)
public:
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Stores the countdown, closes every seat, locks the rows and listens to customers passing the
    // entry. Calling it again replaces the earlier call.
    virtual void Init(int countdownTime);

    // --- Seats ---
    // Opens the first `count` closed seats, in list order (fewer when fewer are closed).
    void OpenSeat(int count);
    void OpenSeats(int count) { OpenSeat(count); }
    void CloseAllSeats();
    void ClosePlace(int id);
    // The seat nodes, in opening order; a seat without a node gives no entry.
    std::vector<Node*> GetAllSpotNodes() const;
    void OnUnlockNewStep(int step);

    // --- Doors ---
    void LockPlaces();
    void UnlockPlaces();
    void LockEntry();
    void UnlockEntry();
    // Every exit door sends customers to `tpNode`.
    void PlugExitNodes(Node* tpNode);
    void ChangeMovieDuration(float duration) { m_MovieDuration = duration; }

    // --- Screening cycle ---
    void LaunchCountdownPhase();
    void ForceMovie();
    // A customer set out from the entry into the room (it is listed nowhere yet).
    void OnEnterRoom(NodeAgent& agent);

    NodeGroup* GetEntryNode() const { return m_EntryNode.Get(); }
    RoomScreen* GetRoomScreen() const { return m_RoomScreen.Get(); }
    int GetCountdownTime() const { return m_CountdownTime; }
    float GetMovieDuration() const { return m_MovieDuration; }

    // --- Authored ---
    // Its capacity and count tell when the room is full: a capacity group of the seat nodes follows
    // the open seats, and a count group of what lies behind the entry counts who came in.
    engine::Ref<NodeGroup> m_EntryNode;
    engine::Ref<RoomScreen> m_RoomScreen;
    std::vector<engine::Ref<CinemaTheaterLane>> m_RoomLanes;
    std::vector<engine::Ref<CinemaSeat>> m_Seats;  // in opening order
    std::vector<engine::Ref<NodeTeleport>> m_ExitNodes;
    float m_MovieDuration = 0.0f;  // seconds; written by the room
    int32_t m_CountdownTime = 0;   // seconds; written by Init

private:
    void OnEndMovie();
    engine::Routine Release();
    void StopListeningToEntry();

    engine::Ref<NodeGroup> m_ListenedEntry;
    engine::EventToken m_EnterToken = 0;
};

}  // namespace game
