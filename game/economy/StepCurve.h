// One step of a growth curve: from `m_StepLevel` on, the curve's value is multiplied by
// `m_Multiplier`. Authored inside a CurveData's "m_StepCurves" list.
#pragma once

#include "engine/core/Reflect.h"

namespace game {

struct StepCurve {
    // A level a player can reach; the steps' order is the curve's check.
    static constexpr engine::Range<int32_t> c_LevelRange{0, 1'000'000};
    // Above 0, or the value would fall to nothing (a free price) from the step on.
    static constexpr engine::Range<float> c_MultiplierRange{0.01f, 1000.0f};

    int m_StepLevel = 0;
    float m_Multiplier = 1.0f;

    void Reflect(engine::Reflector& r) {
        r.Field("m_StepLevel", m_StepLevel, c_LevelRange);
        r.Field("m_Multiplier", m_Multiplier, c_MultiplierRange);
    }
};

}  // namespace game
