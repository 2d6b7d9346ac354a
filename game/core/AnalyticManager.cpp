/*
 * Focus changes pick the session method, and both methods take their score from BalanceScore,
 * which runs the currency manager's balance through ToScore to fit a 32-bit integer.
 */
#include "game/core/AnalyticManager.h"

#include <cmath>
#include <limits>

#include "game/core/CurrencyManager.h"
#include "game/services/ProgressionAnalytics.h"

namespace game {

void AnalyticManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        OnStartSession();
    } else {
        OnEndSession();
    }
}

void AnalyticManager::OnStartSession() {
    ProgressionAnalytics::AddProgressionEvent(EProgressionStatus::Start, c_ProgressionName, BalanceScore());
}

void AnalyticManager::OnEndSession() {
    ProgressionAnalytics::AddProgressionEvent(EProgressionStatus::Complete, c_ProgressionName, BalanceScore());
}

int32_t AnalyticManager::ToScore(double balance) {
    constexpr double kLargest = std::numeric_limits<int32_t>::max();
    constexpr double kSmallest = std::numeric_limits<int32_t>::min();
    // NaN fails both comparisons below, so without this test it would reach the cast, which is
    // undefined for values an int32_t cannot hold. 1234.9 passes all three tests and gives 1234;
    // 3e9 stops at 2147483647.
    if (std::isnan(balance)) return 0;
    if (balance >= kLargest) return std::numeric_limits<int32_t>::max();
    if (balance <= kSmallest) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(balance);
}

int32_t AnalyticManager::BalanceScore() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return ToScore(currency ? currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) : 0.0);
}

}  // namespace game
