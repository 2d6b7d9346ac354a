#include "game/progression/PrestigeManager.h"

namespace game {

void PrestigeManager::Init(std::function<void()> onReady) {
    if (onReady) onReady();
}

}  // namespace game
