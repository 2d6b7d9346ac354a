// An authored easing curve: keyframes with tangents, evaluated between neighbouring keys as a cubic
// Hermite curve (the form designers know from animation editors). Effects read it to map normalised
// time to progress, scale or opacity. Authored inline as a field of a component or record:
//
//     "m_ScaleCurve": {"m_Keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
//                                 {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
//
// Keys are in increasing time. Before the first key the curve holds the first value, after the last
// key the last value; a curve without keys is 0 everywhere.
#pragma once

#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    // Wide, but a typo of many digits is refused rather than evaluated into infinity.
    static constexpr Range<float> c_NumberRange{-1e6f, 1e6f};

    void Reflect(Reflector& r) {
        r.Field("time", time, c_NumberRange);
        r.Field("value", value, c_NumberRange);
        r.Field("inTangent", inTangent, c_NumberRange);
        r.Field("outTangent", outTangent, c_NumberRange);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {}

    // A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // The same ends with flat tangents: slow at both ends.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // Allocates nothing: effects evaluate curves every frame.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& GetKeys() const { return m_Keys; }
    // The first key whose time is not after the time of the key before it, or -1 when the keys are in
    // order. Loaders refuse such a curve: its segments would overlap.
    int FindKeyOutOfOrder() const;

    void Reflect(Reflector& r) { r.Field("m_Keys", m_Keys); }

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace engine
