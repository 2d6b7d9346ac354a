// A draw among weighted entries, as one lot per weight unit in a list would pick, without the list:
// one integer draw over the total, walked entry by entry. Negative weights count as none.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace game {

// The lots an authored weight may hold: a choice node lists one entry per lot, and a total past the
// int range would wrap.
inline constexpr engine::Range<int32_t> c_WeightRange{0, 10'000};

// The drawn entry, or nullptr when no entry has a lot.
template <class Entries, class WeightOf>
auto DrawWeighted(const Entries& entries, WeightOf weightOf) -> decltype(&*std::begin(entries)) {
    int32_t lots = 0;
    for (const auto& entry : entries) lots += std::max<int32_t>(weightOf(entry), 0);
    if (lots == 0) return nullptr;
    int32_t drawn = engine::Random::Range(0, lots);
    for (const auto& entry : entries) {
        drawn -= std::max<int32_t>(weightOf(entry), 0);
        if (drawn < 0) return &entry;
    }
    return nullptr;
}

}  // namespace game
