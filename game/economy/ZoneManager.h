// Owns the zone groups of the complex (parking, ticket office, food and drinks, cinema wing) and
// restores each unlocked venue from the save at start. The groups arrive with the zones work.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class ZoneManager : public SingletonMB<ZoneManager> {
    ENGINE_COMPONENT(ZoneManager)
public:
    // Initialises every zone group in list order. Called once, on the game manager's first frame.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }

private:
    bool m_IsInitialised = false;
};

}  // namespace game
