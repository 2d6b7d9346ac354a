#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Drawn by hand rather than with std::uniform_int_distribution so that a seed gives the same
    // sequence with every standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so that 0 and 1 are both reachable.
    const uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Rounding must not step past the upper end.
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    return value > maxInclusive ? maxInclusive : value;
}

}  // namespace engine
