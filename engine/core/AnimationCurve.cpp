#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float duration = endTime - startTime;
    const float slope = duration != 0.0f ? (endValue - startValue) / duration : 0.0f;
    return AnimationCurve({{startTime, startValue, 0.0f, slope}, {endTime, endValue, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

int AnimationCurve::FindKeyOutOfOrder() const {
    for (size_t i = 1; i < m_Keys.size(); ++i) {
        if (!(m_Keys[i].time > m_Keys[i - 1].time)) return static_cast<int>(i);
    }
    return -1;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;

    // The first key after `time`; the segment starts at the key before it.
    const auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;  // keys out of order; see FindKeyOutOfOrder

    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they scale with the segment's length.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
