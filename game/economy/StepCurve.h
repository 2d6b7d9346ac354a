// One step of a growth curve: from `m_StepLevel` on, the curve's value is multiplied by
// `m_Multiplier`. Authored inside a CurveData's "m_StepCurves" list.
#pragma once

#include "engine/core/Reflect.h"

namespace game {

struct StepCurve {
    int m_StepLevel = 0;
    float m_Multiplier = 1.0f;

    void Reflect(engine::Reflector& r) {
        r.Field("m_StepLevel", m_StepLevel);
        r.Field("m_Multiplier", m_Multiplier);
    }
};

}  // namespace game
