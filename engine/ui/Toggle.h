// An on/off switch of the interface (the settings' sound and vibration): a button whose click flips
// its state and tells its listeners the new one.
#pragma once

#include "engine/ui/Button.h"

namespace engine {

class Toggle : public Button {
    ENGINE_COMPONENT(Toggle)
public:
    Toggle() = default;

    void Reflect(Reflector& r) override {
        Button::Reflect(r);
        r.Field("m_IsOn", m_IsOn);
    }

    bool IsOn() const { return m_IsOn; }
    // Raises OnValueChanged only when the state changes.
    void SetIsOn(bool isOn);
    // Sets the state without telling anyone (a view showing a saved option).
    void SetIsOnWithoutNotify(bool isOn) { m_IsOn = isOn; }
    Event<bool>& OnValueChanged() { return m_OnValueChanged; }

    void Release(bool isOver) override;

private:
    bool m_IsOn = false;
    Event<bool> m_OnValueChanged;
};

}  // namespace engine
