/*
 * Flips m_Locked on the nodes of one row: both public calls go through SetPlacesLocked, which
 * writes the same value to each place and passes over empty entries.
 */
#include "game/venues/CinemaTheaterLane.h"

namespace game {

void CinemaTheaterLane::Reflect(engine::Reflector& r) {
    r.Field("m_Places", m_Places);
    r.Field("m_NodeIn", m_NodeIn);
    r.Field("m_NodeOut", m_NodeOut);
}

void CinemaTheaterLane::LockPlaces() {
    SetPlacesLocked(true);
}

void CinemaTheaterLane::UnlockPlaces() {
    SetPlacesLocked(false);
}

void CinemaTheaterLane::SetPlacesLocked(bool isLocked) {
    for (const engine::Ref<Node>& place : m_Places) {
        if (Node* node = place.Get()) node->m_Locked = isLocked;
    }
}

}  // namespace game
