#include "game/economy/ZoneManager.h"

namespace game {

void ZoneManager::Init() { m_IsInitialised = true; }

}  // namespace game
