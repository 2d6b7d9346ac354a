// A curve that grows by the same factor every level: the usual idle-game cost curve.
#pragma once

#include "game/economy/CurveData.h"

namespace game {

class ExponentialCurveData final : public CurveData {
    ENGINE_RECORD(ExponentialCurveData)
public:
    void Reflect(engine::Reflector& r) override {
        CurveData::Reflect(r);
        r.Field("m_Base", m_Base);
        r.Field("m_RateGrowth", m_RateGrowth);
    }

    double GetInternalValue(int level) const override { return ProcessValue(level); }
    // m_Base × m_RateGrowth^level, in float.
    double ProcessValue(int level) const;

    float m_Base = 1.0f;        // value at level 0
    float m_RateGrowth = 1.0f;  // factor per level
};

}  // namespace game
