#include "game/progression/BonusManager.h"

namespace game {

void BonusManager::Init() {
    m_IsInitialised = true;
}

}  // namespace game
