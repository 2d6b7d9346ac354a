/*
 * Moves from base to maximum by the share of the gap closed: base 10, maximum 2 and 0.5 per level
 * give 4 at level 2.
 */
#include "game/economy/PercentageClampCurveData.h"

#include <cmath>

namespace game {

double PercentageClampCurveData::ProcessValue(int level) const {
    const float base = static_cast<float>(m_BaseValue);
    // Both arguments float: the single-precision power.
    const float reached = 1.0f - std::pow(1.0f - m_PercentPerLevel, static_cast<float>(level));
    return static_cast<double>(reached * (m_MaxValue - base) + base);
}

}  // namespace game
