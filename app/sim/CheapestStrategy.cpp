/*
 * Keeps the cheapest upgrade still for sale in an unlocked zone and tries to buy it once the
 * balance covers its price. Scan refreshes that choice every c_RescanFrames frames and around each
 * purchase, so a frame makes one purchase at most.
 */
#include "app/sim/CheapestStrategy.h"

#include "game/core/CurrencyManager.h"
#include "game/economy/UpgradePurchase.h"

namespace app {

void CheapestStrategy::Begin() {
    Scan();
}

void CheapestStrategy::OnFrame() {
    if (++m_FramesSinceScan >= c_RescanFrames) Scan();
    const game::CurrencyManager* currency = game::CurrencyManager::Instance();
    if (!m_Cheapest || !currency || !currency->HaveEnoughCurrency(game::ECurrency::PrimacyCurrency, m_CheapestCost)) {
        return;
    }
    // The price in hand may be a few frames old: look again before buying.
    Scan();
    if (!m_Cheapest) return;
    if (game::UpgradePurchase::TryBuy(*m_Cheapest->zone, *m_Cheapest->Get()) == game::EPurchaseCheck::OK) Scan();
}

void CheapestStrategy::Scan() {
    m_FramesSinceScan = 0;
    // A reloaded scene (a prestige) has zones of its own.
    if (m_ZoneManager.Get() != game::ZoneManager::Instance()) {
        m_ZoneManager = game::ZoneManager::Instance();
        // m_Cheapest points into m_Tracks, so replacing the list relies on the pointer being reset
        // just below.
        m_Tracks = CollectZoneTracks();
    }
    m_Cheapest = nullptr;
    m_CheapestCost = std::numeric_limits<double>::infinity();
    for (const ZoneTrack& candidate : m_Tracks) {
        const game::Upgrade* track = candidate.Get();
        if (!track || !candidate.zone->IsUnlock() || track->IsMaxLevel()) continue;
        const double cost = track->GetCurrentCost();
        // Strictly less keeps the first of equals: costs 50, 30, 30 choose the second track.
        if (cost < m_CheapestCost) {
            m_Cheapest = &candidate;
            m_CheapestCost = cost;
        }
    }
}

}  // namespace app
