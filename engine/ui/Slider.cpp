/*
 * Keeps the slider's value within its range and converts it to and from a fraction, with both
 * setters passing through Clamp.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float value) const {
    if (std::isnan(value)) value = m_MinValue;
    // The ends may be authored in reverse, but std::clamp requires low not to exceed high.
    const float low = std::min(m_MinValue, m_MaxValue), high = std::max(m_MinValue, m_MaxValue);
    value = std::clamp(value, low, high);
    return m_WholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float clamped = Clamp(value);
    // An unchanged value raises no event.
    if (clamped == m_Value) return;
    m_Value = clamped;
    m_OnValueChanged.Raise(m_Value);
}

float Slider::GetNormalizedValue() const {
    const float span = m_MaxValue - m_MinValue;
    return span == 0.0f ? 0.0f : (m_Value - m_MinValue) / span;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(m_MinValue + std::clamp(fraction, 0.0f, 1.0f) * (m_MaxValue - m_MinValue));
}

}  // namespace engine
