// Grows an object in when it appears and shrinks it out when it goes, on unscaled time so that the
// speed-up bonus does not hurry it. One scale routine at a time: a new request stops the running one,
// whose callback is then never called. A direction without data ignores the request, callback too.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/data/Record.h"
#include "game/widgets/Effect.h"
#include "game/widgets/ScaleEffectData.h"

namespace game {

class ScaleEffect : public Effect {
    ENGINE_COMPONENT(ScaleEffect)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_ScaleUpData", m_ScaleUpData);
        r.Field("m_ScaleDownData", m_ScaleDownData);
    }

    void Awake() override;

    void UnlockEffect(Action callback) override;
    void LockEffect(Action callback) override;
    // Stops the running scale routine where it is; its callback is not called.
    void Stop();

    bool IsScaling() const { return IsRoutineRunning(m_ScaleRoutine); }

private:
    void StartScale(const ScaleEffectData* data, Action callback);
    engine::Routine ScaleRoutine(const ScaleEffectData* data, Action callback);

    engine::RecordRef<ScaleEffectData> m_ScaleUpData;
    engine::RecordRef<ScaleEffectData> m_ScaleDownData;
    engine::RoutineHandle m_ScaleRoutine;
    glm::vec3 m_StartScale{1.0f};  // local scale at creation
};

}  // namespace game
