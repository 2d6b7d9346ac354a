#include "game/economy/ZoneProbe.h"

namespace game {

double ZoneProbe::GetEarnings() const {
    const game::Upgrade* track = m_EarningsTrack.empty() ? nullptr : GetUpgrade(m_EarningsTrack);
    return track ? track->GetCurrendReward() : 0.0;
}

}  // namespace game
