// A curve that grows by the same factor every level: the usual idle-game cost curve.
#pragma once

#include "game/economy/CurveData.h"

namespace game {

class ExponentialCurveData final : public CurveData {
    ENGINE_RECORD(ExponentialCurveData)
public:
    void Reflect(engine::Reflector& r) override {
        CurveData::Reflect(r);
        r.Field("m_Base", m_Base, c_BaseRange);
        r.Field("m_RateGrowth", m_RateGrowth, c_RateGrowthRange);
    }

    // Never below 0: a negative base or factor would make negative prices (or alternate the sign).
    static constexpr engine::Range<float> c_BaseRange{0.0f, 1e9f};
    static constexpr engine::Range<float> c_RateGrowthRange{0.0f, 100.0f};

    double GetInternalValue(int level) const override { return ProcessValue(level); }
    // m_Base × m_RateGrowth^level, in float.
    double ProcessValue(int level) const;

    float m_Base = 1.0f;        // value at level 0
    float m_RateGrowth = 1.0f;  // factor per level
};

}  // namespace game
