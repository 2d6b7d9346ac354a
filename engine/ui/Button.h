// A tappable interface element. It hears the pointer through the EventSystem: press when a pointer
// goes down on it, leave when that pointer moves off it while held, release when the pointer comes up
// (with a click only if it is still over the button). A button that is not interactable, or under a
// group that is not, hears nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    // Events are the button's own listeners: a copy of a button starts with none.
    Button() = default;

    void Reflect(Reflector& r) override { r.Field("m_Interactable", m_Interactable); }

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool isInteractable) { m_Interactable = isInteractable; }
    bool IsPressed() const { return m_IsPressed; }

    Event<>& OnPress() { return m_OnPress; }
    Event<>& OnRelease() { return m_OnRelease; }
    Event<>& OnLeave() { return m_OnLeave; }
    Event<>& OnClick() { return m_OnClick; }
    // Every click of any button, after that button's own listeners: for what answers all of them
    // alike (the game's click sound). Main thread only; listeners remove themselves when they go.
    static Event<const Button&>& OnAnyClick();

    // --- Called by the EventSystem ---
    virtual void Press();
    virtual void Leave();
    virtual void Release(bool isOver);

private:
    bool m_Interactable = true;
    bool m_IsPressed = false;
    Event<> m_OnPress;
    Event<> m_OnRelease;
    Event<> m_OnLeave;
    Event<> m_OnClick;
};

}  // namespace engine
