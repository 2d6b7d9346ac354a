// The floating amount of a coin or banknote pop-up (on the pop-up templates that FXManager spawns):
// the particles play once, the label fades in and grows along the authored curves while the pop-up
// rises 2 units in 0.75 s of scaled game time, and 0.5 s later the pop-up destroys itself.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TextLabel3D.h"

namespace game {

class CoinAnimation : public engine::Component {
    ENGINE_COMPONENT(CoinAnimation)
public:
    static constexpr float c_DurationSeconds = 0.75f;
    static constexpr float c_LingerSeconds = 0.5f;  // after the rise, before the pop-up goes
    static constexpr float c_RiseHeight = 2.0f;     // world units
    static constexpr float c_MaxLabelScale = 3.0f;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Particles", m_Particles);
        r.Field("m_CointText", m_CointText);
        r.Field("m_ScaleCurve", m_ScaleCurve);
        r.Field("m_AlphaCurve", m_AlphaCurve);
    }

    // Shows `coinValue` in the short number format and starts the pop-up from where it stands.
    void StartAnim(double coinValue);

    const engine::TextLabel3D* GetLabel() const { return m_CointText.Get(); }

private:
    engine::Routine PopUp();
    // Label and position at `progress` (0..1) of the rise.
    void Apply(float progress);

    engine::Ref<engine::ParticleSystem> m_Particles;
    engine::Ref<engine::TextLabel3D> m_CointText;
    // Both over normalised time: the label's scale (0..3) and its opacity (0..1).
    engine::AnimationCurve m_ScaleCurve;
    engine::AnimationCurve m_AlphaCurve;
    glm::vec3 m_Position{0.0f};
};

}  // namespace game
