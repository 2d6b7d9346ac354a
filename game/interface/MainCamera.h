// The camera over the complex: drag, glide, focus on a tapped venue, bounds. For now it only takes
// its start-up call; the camera work fills it in.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class MainCamera : public SingletonMB<MainCamera> {
    ENGINE_COMPONENT(MainCamera)
public:
    // Called once, on the game manager's first frame, after the zones are initialised.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }

private:
    bool m_IsInitialised = false;
};

}  // namespace game
