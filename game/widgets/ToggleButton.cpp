/*
 * The mark's own active flag is the switch's state: Toggle writes it, IsOn reads it, false without
 * a mark.
 */
#include "game/widgets/ToggleButton.h"

#include "engine/core/SceneObject.h"

namespace game {

void ToggleButton::Toggle(bool isActive) {
    if (engine::SceneObject* on = m_ToggleOn.Get()) on->SetActive(isActive);
}

bool ToggleButton::IsOn() const {
    const engine::SceneObject* on = m_ToggleOn.Get();
    return on && on->IsActiveSelf();
}

}  // namespace game
