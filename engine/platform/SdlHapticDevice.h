// Vibration on a desktop: the rumble of the first haptic device SDL finds (a gamepad, as a rule).
// A waveform's segments are played in time by a small worker thread of the device, which alone
// talks to SDL's haptic functions once the device is open; a new vibration replaces the one
// playing, as a phone's vibrator does. The window loop installs it while SDL runs (SdlHapticScope).
#pragma once

#include <memory>

#include "engine/input/HapticDevice.h"

namespace engine::platform {

class SdlHapticDevice final : public HapticDevice {
public:
    // The first haptic device that can rumble, opened; nullptr when there is none. SDL's haptic
    // subsystem must be started.
    static std::unique_ptr<SdlHapticDevice> Open();
    // Stops the rumble and closes the device before SDL's haptic subsystem stops.
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    int GetApiLevel() const override { return c_AmplitudeApiLevel; }
    void PlayDefault() override;
    void PlayWaveform(const HapticWaveform& waveform) override;
    void PlayPattern(std::span<const int64_t> timingsMs) override;

private:
    struct Motor;
    explicit SdlHapticDevice(std::unique_ptr<Motor> motor);

    std::unique_ptr<Motor> m_Motor;
};

// While it lives: SDL's haptic subsystem runs and, when a rumble device is present, it is the
// installed HapticDevice; otherwise vibrations go on being recorded. Afterwards the recording is
// back. It must end before SDL shuts down.
class SdlHapticScope {
public:
    SdlHapticScope();
    ~SdlHapticScope();
    SdlHapticScope(const SdlHapticScope&) = delete;
    SdlHapticScope& operator=(const SdlHapticScope&) = delete;

private:
    bool m_IsSubsystemStarted = false;
    bool m_IsInstalled = false;
};

}  // namespace engine::platform
