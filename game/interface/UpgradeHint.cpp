/*
 * Compares the current balance with a remembered price to show or hide an arrow, and moves the
 * arrow on a sine wave while it shows. Update first decides whether that price needs a new search
 * of the zone's tracks, then sets visibility and position from the result. The rest position taken
 * in Start anchors the wave, so the offsets never add up.
 */
#include "game/interface/UpgradeHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradePurchase.h"
#include "game/economy/Zone.h"

namespace game {

namespace {

double Balance() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return currency ? currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) : 0.0;
}

}  // namespace

void UpgradeHint::Start() {
    if (engine::SceneObject* arrow = m_Arrow.Get()) {
        m_ArrowRest = arrow->GetLocalPosition();
        arrow->SetActive(false);
    }
}

void UpgradeHint::FindCheapest() {
    m_HasCheapest = false;
    m_CheckedAt = engine::Time::RealTimeSinceStartup();
    const Zone* zone = m_Zone.Get();
    if (!zone || !zone->IsUnlock()) return;
    for (const Upgrade* track : zone->GetUpgrades()) {
        if (!track || track->IsMaxLevel()) continue;
        const double price = track->GetCurrentCost();
        // The flag is tested first because m_CheapestPrice still holds the previous search's
        // price.
        if (!m_HasCheapest || price < m_CheapestPrice) m_CheapestPrice = price;
        m_HasCheapest = true;
    }
}

void UpgradeHint::Update() {
    engine::SceneObject* arrow = m_Arrow.Get();
    if (!arrow) return;
    const double balance = Balance();
    const double now = engine::Time::RealTimeSinceStartup();
    // Money spent may have bought a level here; the periodic look sees rooms open and levels bought
    // by others.
    if (balance < m_LastBalance || now - m_CheckedAt >= c_RecheckRealSeconds) FindCheapest();
    m_LastBalance = balance;
    const bool isShown = m_HasCheapest && balance >= m_CheapestPrice;
    if (arrow->IsActiveSelf() != isShown) arrow->SetActive(isShown);
    if (!isShown || m_BobSeconds <= 0.0f) return;
    // The remainder is taken in double, before narrowing to float, so a long running time costs no
    // precision. With 1.2 s per wave, time 100.5 leaves 0.9, phase 0.75: the arrow's lowest point.
    const auto phase = static_cast<float>(std::fmod(now, static_cast<double>(m_BobSeconds)) / m_BobSeconds);
    arrow->SetLocalPosition(m_ArrowRest + glm::vec3(0.0f, m_BobHeight * std::sin(phase * 6.2831853f), 0.0f));
}

bool UpgradeHint::IsShown() const {
    const engine::SceneObject* arrow = m_Arrow.Get();
    return arrow && arrow->IsActiveSelf();
}

}  // namespace game
