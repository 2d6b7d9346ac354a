/*
 * Prices a lump-sum gift and pays it out. GetRewardLabel draws the amount and stores it in
 * m_LastReward, and ProcessReward adds that stored amount to the balance, so the label has to be
 * asked for before the payment.
 */
#include "game/progression/CashbackBonus.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Port.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/ProgressionViews.h"

namespace game {

void CashbackBonus::ProcessReward() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        // Pays the stored amount without a new draw; before the first label it is still 0.
        currency->AddCurrency(ECurrency::PrimacyCurrency, m_LastReward);
    }
    if (CoinsBurst* fx = Port<CoinsBurst>::Find()) fx->ShowCoinsFX();
}

std::string CashbackBonus::GetRewardLabel() {
    const float total = static_cast<float>(m_TotalSecondsEarnings);
    const float spread = m_PercentageRandom * total;
    const float r = engine::Random::Range(-spread, spread);
    const ZoneManager* zones = ZoneManager::Instance();
    const CurrencyManager* currency = CurrencyManager::Instance();
    const double perSecond = zones ? zones->GetTotalEarnings() : 0.0;
    // The boost never enlarges the gift.
    const double multiplier = currency ? static_cast<double>(currency->GetMultiplier(false)) : 1.0;
    // With T = 60 and p = 0.2 the spread is 12, so r + total lies between 48 and 72 seconds. At 10
    // per second, r = -6 and a multiplier of 1, the gift is 540.
    m_LastReward = perSecond * static_cast<double>(r + total) * multiplier;
    // The last guard of what the offer shows and pays: no Infinity, no debt.
    if (!std::isfinite(m_LastReward) || m_LastReward < 0.0) {
        engine::Log::Error("CashbackBonus : the gift came to " + engine::Culture::FormatGeneral(m_LastReward) +
                           "; 0 is offered");
        m_LastReward = 0.0;
    }
    return Constants::c_Coin + ExtensionInt::Format(m_LastReward);
}

}  // namespace game
