// Haptic feedback: the one call every tap and success goes through. Silent while the player's
// haptic option is off (SaveManager::IsHapticActive). Each type has its waveform; the device layer
// (engine::HapticDevice) plays it, with its amplitudes where the device can, else as on-off lengths.
#pragma once

#include <optional>

#include "engine/input/HapticDevice.h"
#include "game/core/HapticTypes.h"

namespace game {

class Vibrations {
public:
    // `defaultToRegularVibrate` plays the device's plain vibration instead of the type's waveform;
    // the game always passes false. None, and values outside HapticTypes, play nothing.
    static void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);

    // The type's waveform; nothing for None and for values outside the enumeration.
    static std::optional<engine::HapticWaveform> GetWaveform(HapticTypes type);
};

}  // namespace game
