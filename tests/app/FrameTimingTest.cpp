#include <chrono>

#include <gtest/gtest.h>

#include "engine/platform/FrameClock.h"
#include "engine/platform/FramePacer.h"

namespace {

using engine::platform::FrameClock;
using engine::platform::FramePacer;
using Clock = std::chrono::steady_clock;

const Clock::time_point kStart{std::chrono::hours(1)};

Clock::time_point At(double seconds) {
    return kStart + std::chrono::round<Clock::duration>(std::chrono::duration<double>(seconds));
}

double SecondsAfterStart(Clock::time_point time) {
    return std::chrono::duration<double>(time - kStart).count();
}

TEST(FrameClockTest, GameStepIsClampedWhileRealStepIsNot) {
    struct Gap {
        double seconds, unscaled;
    };
    const Gap gaps[] = {{1.0 / 60.0, 1.0 / 60.0}, {1.0 / 3.0, 1.0 / 3.0}, {0.5, 1.0 / 3.0}, {30.0, 1.0 / 3.0}};
    FrameClock clock(kStart);
    double now = 0.0;
    for (const Gap& gap : gaps) {
        now += gap.seconds;
        const FrameClock::Step step = clock.NextFrame(At(now));
        EXPECT_NEAR(step.unscaled, gap.unscaled, 1e-9) << gap.seconds;
        EXPECT_NEAR(step.real, gap.seconds, 1e-9) << gap.seconds;
    }
}

TEST(FrameClockTest, TimeAwayIsSkippedOnceAndTheNextFrameCountsFromTheReturn) {
    FrameClock clock(kStart);
    clock.NextFrame(At(0.016));
    EXPECT_NEAR(clock.Skip(At(5.0)), 5.0 - 0.016, 1e-9);
    EXPECT_NEAR(clock.Skip(At(600.0)), 595.0, 1e-9);
    const FrameClock::Step back = clock.NextFrame(At(600.02));
    EXPECT_NEAR(back.real, 0.02, 1e-9);
    EXPECT_NEAR(back.unscaled, 0.02, 1e-9);
}

TEST(FramePacerTest, WithoutACapTheNextFrameStartsAtOnce) {
    FramePacer pacer(kStart);
    EXPECT_EQ(pacer.NextStart(At(0.004), 0), At(0.004));
    EXPECT_EQ(pacer.NextStart(At(0.009), -1), At(0.009));
}

TEST(FramePacerTest, KeepsASteadyScheduleAbsorbingLateWakeUpsAndDroppingOverruns) {
    // 50 frames a second: a 20 ms schedule. Each row is when a frame ended and when the next may start.
    struct Row {
        double frameEnd, nextStart;
    };
    const Row rows[] = {
        {0.005, 0.020},  // short frame: sleep the rest of its budget
        {0.026, 0.040},  // woke 1 ms late and worked 5 ms: the schedule holds, the next sleep is shorter
        {0.100, 0.100},  // overran by far: start now instead of rushing to catch up
        {0.101, 0.120},  // and the schedule restarts from there
    };
    FramePacer pacer(kStart);
    for (const Row& row : rows) {
        EXPECT_NEAR(SecondsAfterStart(pacer.NextStart(At(row.frameEnd), 50)), row.nextStart, 1e-9) << row.frameEnd;
    }
}

TEST(FramePacerTest, NeverRunsFasterThanAskedOverALongRun) {
    // 1/60 s is no whole number of clock ticks; a budget rounded down would gain a frame every few hours.
    FramePacer pacer(kStart);
    Clock::time_point next = kStart;
    for (int frame = 0; frame < 600; ++frame) next = pacer.NextStart(next, 60);
    EXPECT_GE(next, At(10.0));
    EXPECT_LT(next, At(10.001));
}

TEST(FramePacerTest, ARestartBeginsANewScheduleFromTheReturn) {
    FramePacer pacer(kStart);
    pacer.NextStart(At(0.005), 50);
    pacer.Restart(At(42.0));
    EXPECT_NEAR(SecondsAfterStart(pacer.NextStart(At(42.003), 50)), 42.020, 1e-9);
}

}  // namespace
