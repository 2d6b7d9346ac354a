#include "game/interface/MainCamera.h"

namespace game {

void MainCamera::Init() { m_IsInitialised = true; }

void MainCamera::FixCamera(engine::SceneObject* hardFocusPoint) {
    m_HardFocusPoint = hardFocusPoint;
}

}  // namespace game
