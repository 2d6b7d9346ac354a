/*
 * Raises the game's time scale when the reward starts and puts it back to 1 when it ends.
 */
#include "game/progression/SpeedUpBonus.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "game/core/Localization.h"

namespace game {

void SpeedUpBonus::ProcessReward() {
    // Sets the scale instead of multiplying it, so a repeated call stays at 1.75.
    engine::Time::SetTimeScale(c_TimeScale);
}

void SpeedUpBonus::EndReward(bool restartTimer) {
    Bonus::EndReward(restartTimer);
    engine::Time::SetTimeScale(1.0f);
}

std::string SpeedUpBonus::GetRewardLabel() {
    std::string speed = Localization::Translate("Upgrade_Speed");
    // toupper is undefined for a negative char, hence the unsigned char parameter.
    std::transform(speed.begin(), speed.end(), speed.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return speed + " X2 (" + std::to_string(GetActiveSeconds()) + " SEC)";
}

}  // namespace game
