#include "game/venues/CinemaTheater.h"

#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Session.h"

namespace game {

void CinemaTheater::Reflect(engine::Reflector& r) {
    r.Field("m_EntryNode", m_EntryNode);
    r.Field("m_RoomScreen", m_RoomScreen);
    r.Field("m_RoomLanes", m_RoomLanes);
    r.Field("m_Seats", m_Seats);
    r.Field("m_ExitNodes", m_ExitNodes);
    r.Field("m_MovieDuration", m_MovieDuration);
    r.Field("m_CountdownTime", m_CountdownTime);
}

void CinemaTheater::OnDestroy() {
    StopListeningToEntry();
}

void CinemaTheater::Init(int countdownTime) {
    m_CountdownTime = countdownTime;
    CloseAllSeats();
    LockPlaces();
    StopListeningToEntry();
    NodeGroup* entry = m_EntryNode.Get();
    if (!entry) return;
    const engine::Ref<CinemaTheater> self(this);
    m_EnterToken = entry->onNodePassed.Add([self](NodeAgent& agent) {
        if (self) self->OnEnterRoom(agent);
    });
    m_ListenedEntry = entry;
}

void CinemaTheater::StopListeningToEntry() {
    if (NodeGroup* entry = m_ListenedEntry.Get(); entry && m_EnterToken != 0) entry->onNodePassed.Remove(m_EnterToken);
    m_ListenedEntry = nullptr;
    m_EnterToken = 0;
}

// --- Seats ---

void CinemaTheater::OpenSeat(int count) {
    for (const engine::Ref<CinemaSeat>& entry : m_Seats) {
        if (count <= 0) return;
        CinemaSeat* seat = entry.Get();
        if (!seat || !seat->IsClose() || !seat->GetNode()) continue;
        seat->OpenSeat();
        --count;
    }
}

void CinemaTheater::CloseAllSeats() {
    for (size_t i = 0; i < m_Seats.size(); ++i) ClosePlace(static_cast<int>(i));
}

void CinemaTheater::ClosePlace(int id) {
    if (id < 0 || static_cast<size_t>(id) >= m_Seats.size()) return;
    if (CinemaSeat* seat = m_Seats[static_cast<size_t>(id)].Get()) seat->CloseSeat();
}

std::vector<Node*> CinemaTheater::GetAllSpotNodes() const {
    std::vector<Node*> nodes;
    nodes.reserve(m_Seats.size());
    for (const engine::Ref<CinemaSeat>& entry : m_Seats) {
        if (const CinemaSeat* seat = entry.Get(); seat && seat->GetNode()) nodes.push_back(seat->GetNode());
    }
    return nodes;
}

void CinemaTheater::OnUnlockNewStep(int step) {
    for (const engine::Ref<CinemaSeat>& entry : m_Seats) {
        if (CinemaSeat* seat = entry.Get()) seat->OnUnlockNewStep(step);
    }
}

// --- Doors ---

void CinemaTheater::LockPlaces() {
    for (const engine::Ref<CinemaTheaterLane>& lane : m_RoomLanes) {
        if (lane) lane->LockPlaces();
    }
}

void CinemaTheater::UnlockPlaces() {
    for (const engine::Ref<CinemaTheaterLane>& lane : m_RoomLanes) {
        if (lane) lane->UnlockPlaces();
    }
}

void CinemaTheater::LockEntry() {
    if (NodeGroup* entry = m_EntryNode.Get()) entry->m_Locked = true;
}

void CinemaTheater::UnlockEntry() {
    if (NodeGroup* entry = m_EntryNode.Get()) entry->m_Locked = false;
}

void CinemaTheater::PlugExitNodes(Node* tpNode) {
    for (const engine::Ref<NodeTeleport>& exit : m_ExitNodes) {
        if (exit) exit->m_TeleportDestination = tpNode;
    }
}

// --- Screening cycle ---

void CinemaTheater::OnEnterRoom(NodeAgent&) {
    const RoomScreen* screen = m_RoomScreen.Get();
    const NodeGroup* entry = m_EntryNode.Get();
    if (!screen || !entry) return;
    if (screen->GetScreenState() == EScreenState::NONE) LaunchCountdownPhase();
    // The customer passing is listed nowhere yet: it fills the room when it takes the last place.
    if (entry->GetCapacity() == entry->GetCount() + 1) ForceMovie();
}

void CinemaTheater::LaunchCountdownPhase() {
    RoomScreen* screen = m_RoomScreen.Get();
    if (!screen) return;
    const engine::Ref<CinemaTheater> self(this);
    screen->LaunchCountdown(
        m_CountdownTime, m_MovieDuration,
        [self] {
            if (self) self->LockEntry();
        },
        [self] {
            if (self) self->OnEndMovie();
        });
}

// The entry stays open on this path: the room is full, so the entry group takes nobody anyway.
void CinemaTheater::ForceMovie() {
    RoomScreen* screen = m_RoomScreen.Get();
    if (!screen) return;
    const engine::Ref<CinemaTheater> self(this);
    screen->ForceStartMovie(m_MovieDuration, [self] {
        if (self) self->OnEndMovie();
    });
}

void CinemaTheater::OnEndMovie() {
    StartRoutine(Release());
}

// One frame of open rows: every seated customer evaluates once, finds its way out and gets up. The
// film does not wait for a paused game, but the rows do: paused customers cannot get up, and a full
// room whose viewers stayed seated would never take a customer again to start the next screening.
engine::Routine CinemaTheater::Release() {
    while (Session::IsGamePaused()) co_await engine::NextFrame{};
    UnlockPlaces();
    co_await engine::NextFrame{};
    if (Session::IsGamePaused()) {
        // Paused during the open frame, perhaps before some got up: one whole frame after the resume.
        while (Session::IsGamePaused()) co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }
    LockPlaces();
    UnlockEntry();
}

}  // namespace game
