/*
 * Scales the object each frame from a rest scale taken once in Awake, so that successive frames
 * never compound.
 */
#include "game/widgets/PulseEffect.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void PulseEffect::Awake() {
    m_RestScale = GetSceneObject().GetLocalScale();
    engine::MeshRenderer::MarkMovable(GetSceneObject());
}

void PulseEffect::Update() {
    GetSceneObject().SetLocalScale(m_RestScale * FactorAt(engine::Time::UnscaledTime()));
}

float PulseEffect::FactorAt(double unscaledSeconds) const {
    // With a period of 2, second 2.5 gives phase 0.25, cosine 0 and half of m_Growth.
    const double phase = std::fmod(unscaledSeconds, static_cast<double>(m_PeriodSeconds)) / m_PeriodSeconds;
    return 1.0f + m_Growth * static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase));
}

}  // namespace game
