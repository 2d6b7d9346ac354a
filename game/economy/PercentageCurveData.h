// A curve that grows by a percentage of itself every level, from a whole starting value.
#pragma once

#include "game/economy/CurveData.h"

namespace game {

class PercentageCurveData final : public CurveData {
    ENGINE_RECORD(PercentageCurveData)
public:
    void Reflect(engine::Reflector& r) override {
        CurveData::Reflect(r);
        r.Field("m_Base", m_Base, c_BaseValueRange);
        r.Field("m_Percent", m_Percent, c_PercentRange);
    }

    // From -100 % (the value falls to 0) to 10,000 % a level.
    static constexpr engine::Range<float> c_PercentRange{-1.0f, 100.0f};

    double GetInternalValue(int level) const override { return ProcessValue(level); }
    // (1 + m_Percent)^level × m_Base, in float.
    double ProcessValue(int level) const;

    int m_Base = 0;          // value at level 0
    float m_Percent = 0.0f;  // growth per level as a fraction: 0.1 is 10 %
};

}  // namespace game
