/*
 * Plays one pop-up from a single call: StartAnim writes the amount and notes the starting point,
 * then PopUp drives Apply once a frame until the time is up, lingers, and destroys the object that
 * carries it.
 */
#include "game/widgets/CoinAnimation.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/ExtensionInt.h"

namespace game {

void CoinAnimation::StartAnim(double coinValue) {
    if (engine::TextLabel3D* label = m_CointText.Get()) label->SetText(ExtensionInt::Format(coinValue));
    // Must be set before the routine starts, since Apply places the object relative to it.
    m_Position = GetSceneObject().GetPosition();
    StartRoutine(PopUp());
}

engine::Routine CoinAnimation::PopUp() {
    float timer = 0.0f;
    if (engine::ParticleSystem* particles = m_Particles.Get()) particles->Play();
    while (timer < c_DurationSeconds) {
        timer += engine::Time::DeltaTime();
        Apply(timer / c_DurationSeconds);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{c_LingerSeconds};
    GetScene()->Destroy(GetSceneObject());
}

void CoinAnimation::Apply(float progress) {
    if (engine::TextLabel3D* label = m_CointText.Get()) {
        const float alpha = std::clamp(m_AlphaCurve.Evaluate(progress), 0.0f, 1.0f);
        const float scale = c_MaxLabelScale * std::clamp(m_ScaleCurve.Evaluate(progress), 0.0f, 1.0f);
        label->SetAlpha(alpha);
        label->GetSceneObject().SetLocalScale(glm::vec3(scale));
    }
    // The last step can overshoot: 0.78 s over 0.75 gives 1.04, held to 1 so the rise ends at
    // c_RiseHeight.
    const float rise = std::clamp(progress, 0.0f, 1.0f);
    GetSceneObject().SetPosition(m_Position + glm::vec3(0.0f, c_RiseHeight * rise, 0.0f));
}

}  // namespace game
