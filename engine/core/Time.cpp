#include "engine/core/Time.h"

#include <cassert>

namespace engine {

namespace {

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

// Plain values, constant-initialised: every read of the time is a load, with no guard of a
// function-local static in the way (components read it many times a frame).
constinit TimeState g_State;

TimeState& State() {
    return g_State;
}

std::shared_ptr<LocalClock>& Clock() {
    static std::shared_ptr<LocalClock> clock = std::make_shared<SystemLocalClock>();
    return clock;
}

}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::TimeSinceStart() {
    return State().Scaled();
}
double Time::UnscaledTime() {
    return State().Unscaled();
}
double Time::RealTimeSinceStartup() {
    return State().Real();
}
float Time::TimeScale() {
    return State().timeScale;
}
int64_t Time::FrameCount() {
    return State().frameCount;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
DateTime Time::LocalNow() {
    return Clock()->Now();
}

void Time::SetTimeScale(float timeScale) {
    assert(timeScale >= 0.0f);
    TimeState& state = State();
    state.RestartScaledSegment();
    state.timeScale = timeScale;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

void Time::SetLocalClock(std::shared_ptr<LocalClock> clock) {
    Clock() = clock ? std::move(clock) : std::make_shared<SystemLocalClock>();
}

LocalClock& Time::GetLocalClock() {
    return *Clock();
}

void Time::BeginFrame(double unscaledStep, double realStep) {
    TimeState& state = State();
    if (unscaledStep != state.segmentStep) {
        state.RestartScaledSegment();
        state.unscaledBase = state.Unscaled();
        state.segmentFrames = 0;
        state.segmentStep = unscaledStep;
    }
    if (realStep != state.realSegmentStep) {
        state.realBase = state.Real();
        state.realSegmentFrames = 0;
        state.realSegmentStep = realStep;
    }
    ++state.segmentFrames;
    ++state.scaledSegmentFrames;
    ++state.realSegmentFrames;
    ++state.frameCount;
    state.unscaledDeltaTime = static_cast<float>(unscaledStep);
    state.deltaTime = static_cast<float>(unscaledStep * state.timeScale);
}

void Time::AdvanceRealTime(double seconds) {
    TimeState& state = State();
    state.realBase += seconds;
}

void Time::Reset() {
    State() = TimeState{};
    Clock() = std::make_shared<SystemLocalClock>();
}

}  // namespace engine
