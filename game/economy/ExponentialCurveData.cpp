#include "game/economy/ExponentialCurveData.h"

#include <cmath>

namespace game {

double ExponentialCurveData::ProcessValue(int level) const {
    // Both arguments float: the single-precision power.
    return static_cast<double>(m_Base * std::pow(m_RateGrowth, static_cast<float>(level)));
}

}  // namespace game
