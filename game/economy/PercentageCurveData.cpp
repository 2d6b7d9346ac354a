#include "game/economy/PercentageCurveData.h"

#include <cmath>

namespace game {

double PercentageCurveData::ProcessValue(int level) const {
    // Both arguments float: the single-precision power.
    return static_cast<double>(std::pow(1.0f + m_Percent, static_cast<float>(level)) * static_cast<float>(m_Base));
}

}  // namespace game
