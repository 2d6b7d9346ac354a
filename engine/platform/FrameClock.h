// Turns the steady clock into the two steps Time::BeginFrame takes: real time as it passed, and the game's
// step, clamped so that a stall (a breakpoint, a slow disk, a dragged window) does not teleport the game.
// Time spent in the background is real time only. Used by the window loop; time points come in from
// outside so tests can tell the time.
#pragma once

#include <chrono>

namespace engine::platform {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kMaxUnscaledStep = 1.0 / 3.0;

    struct Step {
        double unscaled = 0.0;
        double real = 0.0;
    };

    explicit FrameClock(Clock::time_point start) : m_Last(start) {}

    // The step of the frame that starts at `now`: everything since the last frame started or time was
    // skipped.
    Step NextFrame(Clock::time_point now);
    // The seconds since the last mark that passed outside frames; frames count from `now` on.
    double Skip(Clock::time_point now);

private:
    double SecondsSinceLast(Clock::time_point now);

    Clock::time_point m_Last;
};

}  // namespace engine::platform
