/*
 * Computes a straight line in float: base 2 and 0.5 per level give 4 at level 4.
 */
#include "game/economy/LinearCurveData.h"

namespace game {

double LinearCurveData::ProcessValue(int level) const {
    return static_cast<double>(m_Base + m_AddValue * static_cast<float>(level));
}

}  // namespace game
