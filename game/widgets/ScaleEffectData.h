// How a ScaleEffect grows or shrinks its object, authored in data/records/effects/: from which scale
// to which, how long (seconds of unscaled time) and along which curve.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/data/DataError.h"
#include "engine/data/Record.h"

namespace game {

class ScaleEffectData : public engine::Record {
    ENGINE_RECORD(ScaleEffectData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Duration", m_Duration, engine::Range<float>{0.0f, 600.0f});
        r.Field("m_KeepActualScale", m_KeepActualScale);
        r.Field("m_BaseScale", m_BaseScale);
        r.Field("m_KeepStartScale", m_KeepStartScale);
        r.Field("m_EndScale", m_EndScale);
        r.Field("m_ScaleCurve", m_ScaleCurve);
        r.Field("m_Multiplier", m_Multiplier, engine::Range<float>{0.0f, 100.0f});
    }

    void Validate(std::string_view file) const override {
        if (const int key = m_ScaleCurve.FindKeyOutOfOrder(); key >= 0) {
            throw engine::DataError(std::string(file),
                                    engine::JsonPath() / "m_ScaleCurve" / "m_Keys" / static_cast<size_t>(key) / "time",
                                    "curve keys must come in increasing time");
        }
    }

    float m_Duration = 0.3f;  // seconds
    // Start from the object's current scale instead of m_BaseScale.
    bool m_KeepActualScale = false;
    glm::vec3 m_BaseScale{0.0f};
    // End at the object's scale when it was created instead of m_EndScale.
    bool m_KeepStartScale = false;
    glm::vec3 m_EndScale{1.0f};
    // Progress (0 at the base scale, 1 at the end scale; beyond overshoots) over normalised time.
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Exponent applied to the curve's value.
    float m_Multiplier = 1.0f;
};

}  // namespace game
