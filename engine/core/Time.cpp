/*
 * Advances the game's clocks by counting frames. A run of frames with the same step is worth its
 * count times that step, on top of a base; when the step changes, the finished run is folded into
 * the base and counting restarts. Scaled time also restarts when the scale changes.
 */
#include "engine/core/Time.h"

#include <cassert>

namespace engine {

namespace detail {
constinit TimeState g_Time;
}  // namespace detail

namespace {

using detail::TimeState;

TimeState& State() {
    return detail::g_Time;
}

std::shared_ptr<LocalClock>& Clock() {
    static std::shared_ptr<LocalClock> clock = std::make_shared<SystemLocalClock>();
    return clock;
}

}  // namespace

int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
DateTime Time::LocalNow() {
    return Clock()->Now();
}

void Time::SetTimeScale(float timeScale) {
    assert(timeScale >= 0.0f);
    TimeState& state = State();
    // Folds in past time at the old scale first: 100 frames of 0.02 at scale 1 stay 2 seconds
    // instead of becoming 1 at scale 0.5.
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
        // Both bases are computed from the old step, so it is replaced last.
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
    // Added to the base, so the current run of frames keeps its count.
    state.realBase += seconds;
}

void Time::Reset() {
    State() = TimeState{};
    Clock() = std::make_shared<SystemLocalClock>();
}

}  // namespace engine
