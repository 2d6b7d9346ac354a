// Draws the eye to an object: it swells and settles again, over and over, on unscaled time, so it
// beats on while the game is paused or sped up. The tutorial's highlighted venues and pointing hands
// carry it; every copy beats in step, from the authored scale.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class PulseEffect : public engine::Component {
    ENGINE_COMPONENT(PulseEffect)
public:
    static constexpr engine::Range<float> c_PeriodRange{0.1f, 60.0f};

    void Reflect(engine::Reflector& r) override {
        r.Field("m_PeriodSeconds", m_PeriodSeconds, c_PeriodRange);
        r.Field("m_Growth", m_Growth);
    }

    // Keeps the authored scale as the rest scale.
    void Awake() override;
    void Update() override;

    // The scale factor over the rest scale at `unscaledSeconds`: 1 at rest, 1 + m_Growth at the top.
    float FactorAt(double unscaledSeconds) const;

    float m_PeriodSeconds = 1.0f;  // one swell and settle
    float m_Growth = 0.1f;         // of the rest scale, at the top of a swell

private:
    glm::vec3 m_RestScale{1.0f};
};

}  // namespace game
