#include "engine/platform/FramePacer.h"

namespace engine::platform {

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        m_Scheduled = now;
        return now;
    }
    // Rounded up: a budget a nanosecond short would, over hours, run faster than asked.
    const auto budget = std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    m_Scheduled += budget;
    if (m_Scheduled < now) m_Scheduled = now;
    return m_Scheduled;
}

}  // namespace engine::platform
