/*
 * Init runs the callback before it returns and skips an empty one.
 */
#include "game/progression/TutorialManager.h"

namespace game {

void TutorialManager::Init(std::function<void()> onEndCallback) {
    if (onEndCallback) onEndCallback();
}

}  // namespace game
