#include "game/venues/CinemaZoneGroup.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void CinemaZoneGroup::UnlockRoom(int id) {
    Zone* room = id >= 0 && id < static_cast<int>(m_Zones.size()) ? m_Zones[static_cast<size_t>(id)].Get() : nullptr;
    if (!room) {
        engine::Log::Error("CinemaZoneGroup : no room " + std::to_string(id));
        return;
    }
    room->Unlock();
}

}  // namespace game
