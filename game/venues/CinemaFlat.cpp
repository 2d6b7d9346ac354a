/*
 * Picks one of two rooms by the parity of its id and links that room's theater entry to the hall
 * node on the same side. Unlock opens the room and then plugs its path, while OnCreate sets where
 * the flat's exit teleports.
 */
#include "game/venues/CinemaFlat.h"

#include <algorithm>

#include "game/venues/CinemaRoomZone.h"

namespace game {

void CinemaFlat::Reflect(engine::Reflector& r) {
    r.Field("m_LeftCinemaRoom", m_LeftCinemaRoom);
    r.Field("m_RightCinemaRoom", m_RightCinemaRoom);
    r.Field("m_NodeIn", m_NodeIn);
    r.Field("m_NodeExit", m_NodeExit);
    r.Field("m_EntryLeft", m_EntryLeft);
    r.Field("m_EntryRight", m_EntryRight);
    r.Field("m_FlatExit", m_FlatExit);
}

CinemaRoomZone* CinemaFlat::GetRoomByID(int id) const {
    // Ids 4 and 5 give left and right. A negative odd id also goes right, since -1 % 2 is -1 and
    // not 0.
    return id % 2 == 0 ? m_LeftCinemaRoom.Get() : m_RightCinemaRoom.Get();
}

void CinemaFlat::PlugPathCinemaRoom(int id) {
    const CinemaRoomZone* room = GetRoomByID(id);
    // Must follow the same parity rule as GetRoomByID, or a room would be reached from the other
    // room's side.
    Node* side = id % 2 == 0 ? m_EntryLeft.Get() : m_EntryRight.Get();
    Node* entry = room ? room->GetEntryNode() : nullptr;
    if (!side || !entry) return;
    // Plugged once, however often the room is opened again.
    if (std::find(side->m_Nexts.begin(), side->m_Nexts.end(), engine::Ref<Node>(entry)) == side->m_Nexts.end()) {
        side->m_Nexts.emplace_back(entry);
    }
}

void CinemaFlat::Unlock(int roomId) {
    if (CinemaRoomZone* room = GetRoomByID(roomId)) room->Unlock();
    PlugPathCinemaRoom(roomId);
}

void CinemaFlat::OnCreate(int /*roomId*/, Node* tpNode, int /*price*/) {
    if (NodeTeleport* exit = m_FlatExit.Get()) exit->m_TeleportDestination = tpNode;
}

}  // namespace game
