// The prestige ladder. For now it only answers the start-up: the prestige-ready callback runs at
// once (the welcome speech after a fresh prestige arrives with the prestige work).
#pragma once

#include <functional>

#include "game/core/SingletonMB.h"

namespace game {

class PrestigeManager : public SingletonMB<PrestigeManager> {
    ENGINE_COMPONENT(PrestigeManager)
public:
    // Called from the tutorial-end callback; `onReady` starts the side systems.
    void Init(std::function<void()> onReady);
};

}  // namespace game
