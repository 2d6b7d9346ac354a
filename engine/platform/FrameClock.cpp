#include "engine/platform/FrameClock.h"

#include <algorithm>

namespace engine::platform {

FrameClock::Step FrameClock::NextFrame(Clock::time_point now) {
    const double real = SecondsSinceLast(now);
    return {std::min(real, kMaxUnscaledStep), real};
}

double FrameClock::Skip(Clock::time_point now) {
    return SecondsSinceLast(now);
}

double FrameClock::SecondsSinceLast(Clock::time_point now) {
    // The steady clock never runs backwards, but a caller's stale time point must not make time negative.
    const Clock::duration elapsed = std::max(now - m_Last, Clock::duration::zero());
    m_Last = std::max(now, m_Last);
    return std::chrono::duration<double>(elapsed).count();
}

}  // namespace engine::platform
