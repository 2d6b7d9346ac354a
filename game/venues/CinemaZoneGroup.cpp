#include "game/venues/CinemaZoneGroup.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void CinemaZoneGroup::UnlockRoom(int id) {
    Zone* room = GetZone(id);
    if (!room) {
        engine::Log::Error("CinemaZoneGroup : no room " + std::to_string(id));
        return;
    }
    room->Unlock();
}

}  // namespace game
