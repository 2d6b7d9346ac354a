// The one random generator of the game. Seedable so that tests and scenarios repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]: both ends can be drawn.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
};

}  // namespace engine
