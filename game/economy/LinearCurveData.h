// A curve that grows by the same amount every level: seat counts, slow price rises.
#pragma once

#include "game/economy/CurveData.h"

namespace game {

class LinearCurveData final : public CurveData {
    ENGINE_RECORD(LinearCurveData)
public:
    void Reflect(engine::Reflector& r) override {
        CurveData::Reflect(r);
        r.Field("m_Base", m_Base, c_ValueRange);
        r.Field("m_AddValue", m_AddValue, c_ValueRange);
    }

    double GetInternalValue(int level) const override { return ProcessValue(level); }
    // m_Base + m_AddValue × level, in float.
    double ProcessValue(int level) const;

    float m_Base = 0.0f;      // value at level 0
    float m_AddValue = 0.0f;  // added per level
};

}  // namespace game
