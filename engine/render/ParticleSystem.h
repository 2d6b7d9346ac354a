// A particle system as the scene describes it: drawn in the world or on the interface layer, one
// cycle of a set length that plays once or loops, and a burst of particles at the start of every
// cycle. The renderer draws the particles from this; the game plays and stops it and can read the
// state it is in (tests do too).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    enum class Space { World = 0, Interface = 1 };
    ENGINE_ENUM_VALUES(Space, {"World", Space::World}, {"Interface", Space::Interface})

    // A cycle spans a few frames at least: a shorter loop would burst many times a frame (a tiny one
    // never ends its frame). The renderer draws at most 200 of a burst.
    static constexpr Range<float> c_DurationRange{0.05f, 3600.0f};
    static constexpr Range<int32_t> c_BurstCountRange{0, 1000};

    void Reflect(Reflector& r) override {
        r.Field("m_Space", m_Space);
        r.Field("m_DurationSeconds", m_DurationSeconds, c_DurationRange);
        r.Field("m_Loop", m_Loop);
        r.Field("m_PlayOnAwake", m_PlayOnAwake);
        r.Field("m_BurstCount", m_BurstCount, c_BurstCountRange);
        r.Field("m_UseUnscaledTime", m_UseUnscaledTime);
    }

    void Awake() override;
    void Update() override;

    // Starts a cycle from its beginning and emits its burst, also when already playing: every call
    // is one more burst the player sees.
    void Play();
    // No further cycle or burst; particles already out fade on their own.
    void Stop();

    bool IsPlaying() const { return m_IsPlaying; }
    Space GetSpace() const { return m_Space; }
    bool IsLooping() const { return m_Loop; }
    // Seconds into the current cycle.
    float GetCycleTime() const { return m_CycleTime; }
    float GetDurationSeconds() const { return m_DurationSeconds; }
    int GetBurstCount() const { return m_BurstCount; }
    // Particles emitted by every burst since the component was created.
    int64_t GetEmittedCount() const { return m_EmittedCount; }

private:
    void EmitBurst() { m_EmittedCount += m_BurstCount; }

    Space m_Space = Space::World;
    float m_DurationSeconds = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = false;
    int32_t m_BurstCount = 10;
    bool m_UseUnscaledTime = false;

    bool m_IsPlaying = false;
    float m_CycleTime = 0.0f;
    int64_t m_EmittedCount = 0;
};

}  // namespace engine
