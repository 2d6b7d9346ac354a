// The doubled-revenues bonus: while its reward runs, the currency manager's revenue factor is
// doubled, so every income (customers, offline estimate, the cash gift) counts twice.
#pragma once

#include "game/progression/Bonus.h"

namespace game {

class EarningsMultiplierBonus : public Bonus {
    ENGINE_COMPONENT(EarningsMultiplierBonus)
public:
    void ProcessReward() override;
    void EndReward(bool restartTimer) override;
    std::string GetRewardLabel() override { return "ALL REVENUES X2"; }
};

}  // namespace game
