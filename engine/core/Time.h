// Game time as every component reads it: scaled and unscaled frame time, real time since start, the
// time scale, the target frame rate and the local clock. The frame driver (the window loop or the
// fixed-step driver of tests and tools) is the only writer.
//
// Times are kept in double and derived from frame counts where possible, so a fixed step never drifts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

class Time {
public:
    // --- Reading ---
    static float DeltaTime();              // scaled seconds of the current frame
    static float UnscaledDeltaTime();      // unscaled seconds of the current frame
    static double TimeSinceStart();        // scaled seconds since start
    static double UnscaledTime();          // unscaled seconds since start
    static double RealTimeSinceStartup();  // real seconds since start, also while in the background
    static float TimeScale();
    static int64_t FrameCount();
    static int TargetFrameRate();  // frames per second the window loop aims at; 0 means as fast as it can
    static DateTime LocalNow();

    // --- Setting ---
    static void SetTimeScale(float timeScale);
    static void SetTargetFrameRate(int framesPerSecond);
    // The clock behind LocalNow; the system clock until another is installed.
    static void SetLocalClock(std::shared_ptr<LocalClock> clock);
    static LocalClock& GetLocalClock();

    // --- Driving (frame drivers only) ---
    // Starts a frame that lasted unscaledStep seconds; real time moves by realStep.
    static void BeginFrame(double unscaledStep, double realStep);
    // Real time that passes outside frames (the application in the background).
    static void AdvanceRealTime(double seconds);
    // Back to the start: every counter 0, scale 1, the system clock.
    static void Reset();
};

// Drives frames with one fixed step, for tests, the scenario runner and the simulator.
class FixedStepDriver {
public:
    explicit FixedStepDriver(double stepSeconds = 1.0 / 60.0) : m_Step(stepSeconds) {}
    double Step() const { return m_Step; }
    void BeginFrame() const { Time::BeginFrame(m_Step, m_Step); }

private:
    double m_Step;
};

}  // namespace engine
