/*
 * Flips the switch when a press is released over it, and raises the event on a real change.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (m_IsOn == isOn) return;
    m_IsOn = isOn;
    m_OnValueChanged.Raise(m_IsOn);
}

void Toggle::Release(bool isOver) {
    // Read first, since Button::Release may end the press.
    const bool isClick = IsPressed() && isOver;
    Button::Release(isOver);
    if (isClick) SetIsOn(!m_IsOn);
}

}  // namespace engine
