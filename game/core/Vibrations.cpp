#include "game/core/Vibrations.h"

#include <array>
#include <cstdint>

#include "game/core/SaveManager.h"

namespace game {

namespace {

// Segment lengths (ms, pause first) and amplitudes (0..255). LightImpact and Success are the ones
// the game plays; the others follow the same feel: pulses of 10 to 40 ms, stronger as they warn.
template <size_t N>
struct Shape {
    std::array<int64_t, N> timingsMs;
    std::array<int32_t, N> amplitudes;
    engine::HapticWaveform View() const { return {timingsMs, amplitudes}; }
};

constexpr Shape<2> kSelection{{0, 10}, {0, 30}};
constexpr Shape<4> kSuccess{{0, 20, 20, 80}, {0, 40, 0, 255}};
constexpr Shape<4> kWarning{{0, 40, 60, 60}, {0, 120, 0, 200}};
constexpr Shape<6> kFailure{{0, 40, 40, 40, 40, 80}, {0, 200, 0, 200, 0, 255}};
constexpr Shape<2> kLightImpact{{0, 20}, {0, 40}};
constexpr Shape<2> kMediumImpact{{0, 30}, {0, 120}};
constexpr Shape<2> kHeavyImpact{{0, 40}, {0, 255}};

}  // namespace

std::optional<engine::HapticWaveform> Vibrations::GetWaveform(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return kSelection.View();
        case HapticTypes::Success:
            return kSuccess.View();
        case HapticTypes::Warning:
            return kWarning.View();
        case HapticTypes::Failure:
            return kFailure.View();
        case HapticTypes::LightImpact:
            return kLightImpact.View();
        case HapticTypes::MediumImpact:
            return kMediumImpact.View();
        case HapticTypes::HeavyImpact:
            return kHeavyImpact.View();
        case HapticTypes::None:
            break;
    }
    return std::nullopt;
}

void Vibrations::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    // The option lives in the save; without a save manager (the launch scene) nothing may vibrate.
    const SaveManager* save = SaveManager::Instance();
    if (!save || !save->IsHapticActive()) return;
    engine::HapticDevice& device = engine::HapticDevice::Get();
    if (defaultToRegularVibrate) {
        device.PlayDefault();
        return;
    }
    const std::optional<engine::HapticWaveform> waveform = GetWaveform(type);
    if (!waveform) return;
    if (device.GetApiLevel() >= engine::HapticDevice::c_AmplitudeApiLevel) {
        device.PlayWaveform(*waveform);
    } else {
        device.PlayPattern(waveform->timingsMs);
    }
}

}  // namespace game
