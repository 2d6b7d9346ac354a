#include "game/venues/Collector.h"

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Session.h"
#include "game/venues/ParkingZone.h"
#include "game/venues/VenuePeriod.h"

namespace game {

void Collector::StartCollect(ParkingZone& parking, int priority) {
    m_Parking = &parking;
    m_Priority = priority;
    // A car parks once per visit; a second start would pay twice per period.
    if (IsCollecting()) return;
    m_Routine = StartRoutine(Collect());
}

void Collector::EndCollect() {
    if (!m_Routine.IsNone()) StopRoutine(m_Routine);
    m_Routine = {};
}

bool Collector::IsCollecting() const {
    return !m_Routine.IsNone() && IsRoutineRunning(m_Routine);
}

void Collector::OnDestroy() {
    EndCollect();
}

// The pause flag holds the payments, not the running period: a payment that fell due during the
// pause is made in the first frame after it.
engine::Routine Collector::Collect() {
    while (true) {
        Pay();
        while (Session::IsGamePaused()) co_await engine::NextFrame{};
        const ParkingZone* parking = m_Parking.Get();
        if (!parking) co_return;
        const float period =
            VenuePeriod::Checked(parking->GetCurrentReward(Constants::Parking::Tag::c_TagParkingRoadRate), "Collector",
                                 Constants::Parking::Tag::c_TagParkingRoadRate);
        co_await engine::WaitSeconds{period};
        while (Session::IsGamePaused()) co_await engine::NextFrame{};
    }
}

void Collector::Pay() {
    ParkingZone* parking = m_Parking.Get();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!parking || !currency) return;
    const double price = parking->GetCurrentReward(Constants::Parking::Tag::c_TagParkingPrice);
    const glm::vec3 position = GetSceneObject().GetPosition() + glm::vec3(0.0f, 2.0f, 0.0f);
    const double before = currency->GetCurrentCurrency(ECurrency::PrimacyCurrency);
    currency->AddCurrency(ECurrency::PrimacyCurrency, price, position, m_Priority);
    parking->CountIncome(currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) - before);
    parking->CountPayment();
}

}  // namespace game
