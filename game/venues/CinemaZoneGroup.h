// The cinema wing: the group of the cinema rooms, in order. For now it only opens a room when asked
// (the zone manager forwards the rooms' requests); the wing's work (rooms per prestige level, the
// choice of room, the corridor, its depth) fills it in.
#pragma once

#include "game/economy/ZoneGroup.h"

namespace game {

class CinemaZoneGroup : public ZoneGroup {
    ENGINE_COMPONENT(CinemaZoneGroup)
public:
    // Opens room `id` (Zone::Unlock); an id outside the wing is logged and ignored.
    void UnlockRoom(int id);
};

}  // namespace game
