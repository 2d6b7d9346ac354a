// The device's vibration motor as the game sees it: a phone's vibrator, or a gamepad's rumble on a
// desktop (engine/platform/SdlHapticDevice.h, installed while the window runs). Until the platform
// installs one, and in every headless run, a recording stands in, which tests read. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// One vibration: segment lengths in milliseconds that alternate pause and vibration, starting with
// a pause, and one amplitude from 0 to 255 per segment. Played once, without repeat.
struct HapticWaveform {
    std::span<const int64_t> timingsMs;
    std::span<const int32_t> amplitudes;
};

class HapticDevice {
public:
    // The first Android API level whose vibrator takes amplitudes. Below it a waveform can only be
    // played as its lengths, on and off at the motor's own strength.
    static constexpr int c_AmplitudeApiLevel = 26;

    virtual ~HapticDevice() = default;

    // The device's Android API level. A desktop rumble always takes a strength, so it answers
    // c_AmplitudeApiLevel.
    virtual int GetApiLevel() const = 0;
    // The device's own plain vibration.
    virtual void PlayDefault() = 0;
    // Lengths with their amplitudes (API level c_AmplitudeApiLevel and above).
    virtual void PlayWaveform(const HapticWaveform& waveform) = 0;
    // Lengths only, alternating off and on at the motor's own strength.
    virtual void PlayPattern(std::span<const int64_t> timingsMs) = 0;

    // The installed device.
    static HapticDevice& Get();
    // Replaces it; nullptr installs a fresh recording.
    static void Install(std::unique_ptr<HapticDevice> device);
};

// Remembers what it was asked to play, in order: the device of headless runs and tests.
class RecordingHapticDevice final : public HapticDevice {
public:
    enum class Kind { Default, Waveform, Pattern };
    struct Played {
        Kind kind = Kind::Default;
        std::vector<int64_t> timingsMs;
        std::vector<int32_t> amplitudes;  // empty unless kind is Waveform
    };

    explicit RecordingHapticDevice(int apiLevel = c_AmplitudeApiLevel) : m_ApiLevel(apiLevel) {}

    int GetApiLevel() const override { return m_ApiLevel; }
    void PlayDefault() override;
    void PlayWaveform(const HapticWaveform& waveform) override;
    void PlayPattern(std::span<const int64_t> timingsMs) override;

    const std::vector<Played>& GetPlayed() const { return m_Played; }
    void Clear() { m_Played.clear(); }

private:
    int m_ApiLevel;
    std::vector<Played> m_Played;
};

}  // namespace engine
