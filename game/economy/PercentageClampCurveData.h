// A curve that starts at m_BaseValue and closes a fixed fraction of the remaining gap to m_MaxValue
// every level, so it approaches the maximum without passing it: speeds and periods with a floor.
#pragma once

#include "game/economy/CurveData.h"

namespace game {

class PercentageClampCurveData final : public CurveData {
    ENGINE_RECORD(PercentageClampCurveData)
public:
    void Reflect(engine::Reflector& r) override {
        CurveData::Reflect(r);
        r.Field("m_BaseValue", m_BaseValue, c_BaseValueRange);
        r.Field("m_MaxValue", m_MaxValue, c_ValueRange);
        r.Field("m_PercentPerLevel", m_PercentPerLevel, c_PercentPerLevelRange);
    }

    // A fraction of the gap: more than all of it would pass the maximum.
    static constexpr engine::Range<float> c_PercentPerLevelRange{0.0f, 1.0f};

    double GetInternalValue(int level) const override { return ProcessValue(level); }
    // (1 − (1 − m_PercentPerLevel)^level) × (m_MaxValue − m_BaseValue) + m_BaseValue, in float.
    double ProcessValue(int level) const;

    int m_BaseValue = 0;             // value at level 0
    float m_MaxValue = 0.0f;         // approached as the level grows
    float m_PercentPerLevel = 0.0f;  // fraction of the remaining gap closed per level
};

}  // namespace game
