#include "game/widgets/ScaleEffect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// The curve's value raised to the data's exponent. A curve that dips below zero keeps its sign
// instead of giving no number at all (a negative base with a fractional exponent), which would
// leave the object with a scale of NaN.
float Shape(float value, float exponent) {
    if (value < 0.0f && exponent != std::floor(exponent)) return -std::pow(-value, exponent);
    return std::pow(value, exponent);
}

}  // namespace

void ScaleEffect::Awake() {
    m_StartScale = GetSceneObject().GetLocalScale();
}

void ScaleEffect::UnlockEffect(Action callback) {
    StartScale(m_ScaleUpData.Get(), std::move(callback));
}

void ScaleEffect::LockEffect(Action callback) {
    StartScale(m_ScaleDownData.Get(), std::move(callback));
}

void ScaleEffect::Stop() {
    StopRoutine(m_ScaleRoutine);
    m_ScaleRoutine = {};
}

void ScaleEffect::StartScale(const ScaleEffectData* data, Action callback) {
    if (!data) return;
    Stop();
    const engine::RoutineHandle started = StartRoutine(ScaleRoutine(data, std::move(callback)));
    // A routine of no length has already ended and called back, and the callback may have started
    // the next one: only a routine still running is ours to remember.
    if (IsRoutineRunning(started)) m_ScaleRoutine = started;
}

engine::Routine ScaleEffect::ScaleRoutine(const ScaleEffectData* data, Action callback) {
    engine::SceneObject& object = GetSceneObject();
    float time = 0.0f;
    const float duration = data->m_Duration;
    const glm::vec3 base = data->m_KeepActualScale ? object.GetLocalScale() : data->m_BaseScale;
    const glm::vec3 end = data->m_KeepStartScale ? m_StartScale : data->m_EndScale;
    while (time < duration) {
        time += engine::Time::UnscaledDeltaTime();
        const float progress = Shape(data->m_ScaleCurve.Evaluate(time / duration), data->m_Multiplier);
        // Unclamped: a curve that overshoots makes the object bounce past its end scale.
        object.SetLocalScale(base + (end - base) * progress);
        co_await engine::NextFrame{};
    }
    object.SetLocalScale(end);
    if (callback) callback();
}

}  // namespace game
