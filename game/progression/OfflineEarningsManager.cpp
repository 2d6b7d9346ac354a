#include "game/progression/OfflineEarningsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Port.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/ProgressionViews.h"

namespace game {

namespace {

// Offline earnings are always doubled, on top of the multiplier's own permanent factor.
constexpr double c_OfflineFactor = 2.0;

}  // namespace

void OfflineEarningsManager::RetrieveOfflineEarnings() {
    ++m_RetrieveCount;
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // A clock set back gives a negative absence, which pays nothing; a game that crashed was away
    // only from its last sign of life.
    const double minutes = save->GetAbsenceTimeSpan().TotalMinutes();
    if (!(minutes >= static_cast<double>(Constants::Timers::s_MinimumMinutesOffline))) return;
    Offer(minutes);
}

void OfflineEarningsManager::ForceRetrieveOfflineEarnings(int minutes) {
    Offer(minutes);
}

void OfflineEarningsManager::Offer(double minutes) {
    offlineReward = ProcessReward(minutes);
    // The last guard of what a popup shows and a tap pays: no Infinity, no debt.
    if (!std::isfinite(offlineReward) || offlineReward < 0.0) {
        engine::Log::Error("OfflineEarningsManager : the earnings of the absence came to " +
                           engine::Culture::FormatGeneral(offlineReward) + "; nothing is offered");
        offlineReward = 0.0;
        return;
    }
    if (OfflineEarningsPopup* view = Port<OfflineEarningsPopup>::Find()) view->Show(offlineReward);
}

// The clamp applies to forced calls too: 5 minutes pays the same as the minimum. With a minimum of
// 30 and a divider of 10, the factor is 30 / 10 * 60 = 180, and the final doubling makes it 360
// times the total earnings.
double OfflineEarningsManager::ProcessReward(double minutes) const {
    const float paidMinutes = std::clamp(static_cast<float>(minutes), Constants::Timers::s_MinimumMinutesOffline,
                                         Constants::Timers::s_MaximumMinutesOffline);
    // The seconds away, divided by the divider.
    const float factor = paidMinutes / Constants::Timers::s_Divider * 60.0f;
    const ZoneManager* zones = ZoneManager::Instance();
    const CurrencyManager* currency = CurrencyManager::Instance();
    double amount = (zones ? zones->GetTotalEarnings() : 0.0) * static_cast<double>(factor);
    amount *= static_cast<double>(currency ? currency->GetMultiplier(false) : 1.0f);
    return amount * c_OfflineFactor;
}

void OfflineEarningsManager::Collect() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->AddCurrency(ECurrency::PrimacyCurrency, offlineReward);
}

void OfflineEarningsManager::CollectDouble() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->AddCurrency(ECurrency::PrimacyCurrency, 2.0 * offlineReward);
}

}  // namespace game
