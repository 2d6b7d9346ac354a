/*
 * Doubles the currency manager's current factor and later halves it.
 */
#include "game/progression/EarningsMultiplierBonus.h"

#include "game/core/CurrencyManager.h"

namespace game {

void EarningsMultiplierBonus::ProcessReward() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->SetCurrentMultiplier(currency->GetCurrentMultiplier() * 2.0f);
    }
}

void EarningsMultiplierBonus::EndReward(bool restartTimer) {
    Bonus::EndReward(restartTimer);
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        // Divides instead of restoring a remembered value, so changes made to the factor meanwhile
        // are kept.
        currency->SetCurrentMultiplier(currency->GetCurrentMultiplier() / 2.0f);
    }
}

}  // namespace game
