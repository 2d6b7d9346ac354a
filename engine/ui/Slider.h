// A value picked by dragging along a bar, left to right from the minimum to the maximum. The
// EventSystem hands it the pointer's place along its rectangle while it is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Slider : public Component {
    ENGINE_COMPONENT(Slider)
public:
    Slider() = default;

    void Reflect(Reflector& r) override {
        r.Field("m_Interactable", m_Interactable);
        r.Field("m_MinValue", m_MinValue);
        r.Field("m_MaxValue", m_MaxValue);
        r.Field("m_Value", m_Value);
        r.Field("m_WholeNumbers", m_WholeNumbers);
    }
    void Awake() override { m_Value = Clamp(m_Value); }

    bool IsInteractable() const { return m_Interactable; }
    float GetValue() const { return m_Value; }
    // Clamped to the range (rounded when whole numbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    // 0..1 along the range.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float fraction);
    Event<float>& OnValueChanged() { return m_OnValueChanged; }

private:
    float Clamp(float value) const;

    bool m_Interactable = true;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    Event<float> m_OnValueChanged;
};

}  // namespace engine
