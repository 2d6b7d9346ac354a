// Guides a new player through the first minutes. Until the tutorial steps exist it ends at once,
// for a new player too, so that everything after it in the start-up runs.
#pragma once

#include <functional>

#include "game/core/SingletonMB.h"

namespace game {

class TutorialManager : public SingletonMB<TutorialManager> {
    ENGINE_COMPONENT(TutorialManager)
public:
    // Called once by the start-up; `onEndCallback` runs when the tutorial ends (here: at once).
    void Init(std::function<void()> onEndCallback);
};

}  // namespace game
