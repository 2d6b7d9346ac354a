// The kinds of haptic feedback Vibrations::Haptic plays. The game uses LightImpact on interface
// taps and Success on collected offline earnings and new decor steps.
#pragma once

#include <cstdint>

namespace game {

enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

}  // namespace game
