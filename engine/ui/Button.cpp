#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    m_IsPressed = true;
    m_OnPress.Raise();
}

void Button::Leave() {
    if (!m_IsPressed) return;
    m_IsPressed = false;
    m_OnLeave.Raise();
}

void Button::Release(bool isOver) {
    // A pointer that left already said goodbye; its release is no click.
    const bool wasPressed = m_IsPressed;
    m_IsPressed = false;
    m_OnRelease.Raise();
    if (!wasPressed || !isOver) return;
    m_OnClick.Raise();
    OnAnyClick().Raise(*this);
}

Event<const Button&>& Button::OnAnyClick() {
    static Event<const Button&> clicks;
    return clicks;
}

}  // namespace engine
