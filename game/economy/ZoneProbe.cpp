/*
 * Turns elapsed game time into whole payments while the zone is open, each worth the named track's
 * reward times the period. Update carries the time left over into the next frame.
 */
#include "game/economy/ZoneProbe.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/CurrencyManager.h"

namespace game {

double ZoneProbe::GetEarnings() const {
    // The type needs its namespace here, because the method Upgrade hides it inside the class.
    const game::Upgrade* track = m_EarningsTrack.empty() ? nullptr : GetUpgrade(m_EarningsTrack);
    return track ? track->GetCurrendReward() : 0.0;
}

void ZoneProbe::Update() {
    if (m_PaymentPeriod <= 0.0f || !IsUnlock()) return;
    m_SecondsSincePayment += engine::Time::DeltaTime();
    // Kept in double and reduced by whole periods, so the payments keep their pace over hours.
    while (m_SecondsSincePayment >= m_PaymentPeriod) {
        // With a period of 2 s and 5 s gathered, two payments are made and 1 s stays for later.
        m_SecondsSincePayment -= m_PaymentPeriod;
        CurrencyManager* currency = CurrencyManager::Instance();
        if (!currency) return;
        const double before = currency->GetCurrentCurrency(ECurrency::PrimacyCurrency);
        currency->AddCurrency(ECurrency::PrimacyCurrency, GetEarnings() * m_PaymentPeriod,
                              GetSceneObject().GetPosition(), 0);
        // Counts what the balance really gained, so the income multiplier is included.
        CountIncome(currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) - before);
        CountPayment();
        CountCustomer();
    }
}

}  // namespace game
