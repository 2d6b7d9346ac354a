/*
 * Keeps the one installed device in a function-local static shared by Get and Install, and
 * implements the recording device, which appends an entry per request.
 */
#include "engine/input/HapticDevice.h"

namespace engine {

namespace {

std::unique_ptr<HapticDevice>& Installed() {
    static std::unique_ptr<HapticDevice> device = std::make_unique<RecordingHapticDevice>();
    return device;
}

}  // namespace

HapticDevice& HapticDevice::Get() {
    return *Installed();
}

void HapticDevice::Install(std::unique_ptr<HapticDevice> device) {
    // The assignment destroys the previous device, so a reference obtained from Get before this
    // call must not be used after it.
    Installed() = device ? std::move(device) : std::make_unique<RecordingHapticDevice>();
}

void RecordingHapticDevice::PlayDefault() {
    m_Played.push_back({Kind::Default, {}, {}});
}

void RecordingHapticDevice::PlayWaveform(const HapticWaveform& waveform) {
    // The spans only view the caller's memory, so the values are copied.
    m_Played.push_back({Kind::Waveform,
                        {waveform.timingsMs.begin(), waveform.timingsMs.end()},
                        {waveform.amplitudes.begin(), waveform.amplitudes.end()}});
}

void RecordingHapticDevice::PlayPattern(std::span<const int64_t> timingsMs) {
    m_Played.push_back({Kind::Pattern, {timingsMs.begin(), timingsMs.end()}, {}});
}

}  // namespace engine
