// Keeps frames from starting faster than Time::TargetFrameRate asks, on a fixed schedule so that a late
// wake-up is made good by the next sleep and the rate holds on average; a frame that overruns its budget
// starts the schedule afresh rather than rushing the frames after it. Used by the window loop.
#pragma once

#include <chrono>

namespace engine::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : m_Scheduled(start) {}

    // When the next frame may start, asked once a frame has ended at `now`; `now` itself with no cap
    // (framesPerSecond 0 or less).
    Clock::time_point NextStart(Clock::time_point now, int framesPerSecond);
    // Forget the schedule (after time away): the frame starting at `now` is the first of a new one.
    void Restart(Clock::time_point now) { m_Scheduled = now; }

private:
    Clock::time_point m_Scheduled;  // when the frame that just ended was due to start
};

}  // namespace engine::platform
