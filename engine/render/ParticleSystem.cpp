#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (m_PlayOnAwake) Play();
}

void ParticleSystem::Play() {
    m_IsPlaying = true;
    m_CycleTime = 0.0f;
    EmitBurst();
}

void ParticleSystem::Stop() {
    m_IsPlaying = false;
    m_CycleTime = 0.0f;
}

void ParticleSystem::Update() {
    if (!m_IsPlaying) return;
    m_CycleTime += m_UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // A cycle of no length plays once and ends, even when looping: it would burst without end.
    if (m_DurationSeconds <= 0.0f) {
        Stop();
        return;
    }
    while (m_CycleTime >= m_DurationSeconds) {
        if (!m_Loop) {
            Stop();
            return;
        }
        m_CycleTime -= m_DurationSeconds;
        EmitBurst();
    }
}

}  // namespace engine
