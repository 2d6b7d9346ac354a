#include "game/interface/MainCamera.h"

namespace game {

void MainCamera::Init() { m_IsInitialised = true; }

}  // namespace game
