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

namespace detail {
// The clock's state, written by Time.cpp alone; here so that reading the time, many times a frame,
// is inlined: plain values, constant-initialised.
struct TimeState {
    // Unscaled and real time as sums of frames with the same step: count × step, not a running sum.
    double segmentStep = 0.0;
    int64_t segmentFrames = 0;
    double unscaledBase = 0.0;
    // Scaled time restarts its segment whenever the scale or the step changes.
    double scaledBase = 0.0;
    int64_t scaledSegmentFrames = 0;
    double realBase = 0.0;
    int64_t realSegmentFrames = 0;
    double realSegmentStep = 0.0;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    int64_t frameCount = 0;
    int targetFrameRate = 0;

    double Unscaled() const { return unscaledBase + segmentFrames * segmentStep; }
    double Scaled() const { return scaledBase + scaledSegmentFrames * segmentStep * timeScale; }
    double Real() const { return realBase + realSegmentFrames * realSegmentStep; }

    void RestartScaledSegment() {
        scaledBase = Scaled();
        scaledSegmentFrames = 0;
    }
};
extern constinit TimeState g_Time;
}  // namespace detail

class Time {
public:
    // --- Reading ---
    static float DeltaTime() { return detail::g_Time.deltaTime; }  // scaled seconds of the current frame
    static float UnscaledDeltaTime() { return detail::g_Time.unscaledDeltaTime; }  // unscaled, of the current frame
    static double TimeSinceStart() { return detail::g_Time.Scaled(); }             // scaled seconds since start
    static double UnscaledTime() { return detail::g_Time.Unscaled(); }             // unscaled seconds since start
    // Real seconds since start, also while in the background.
    static double RealTimeSinceStartup() { return detail::g_Time.Real(); }
    static float TimeScale() { return detail::g_Time.timeScale; }
    static int64_t FrameCount() { return detail::g_Time.frameCount; }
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
