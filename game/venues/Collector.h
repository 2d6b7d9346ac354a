// The parking meter of one car: while the car stands on a parking place it pays the parking's price
// again and again, one payment per period. The parking starts it when the car parks and stops it when
// the car sets out; the car's destruction stops it too. Every car template carries one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class ParkingZone;

class Collector : public engine::Component {
    ENGINE_COMPONENT(Collector)
public:
    Collector() = default;

    // Pays at once, then every period while the car stands. The price and the period are read from
    // the parking's "Parking_Price" and "Parking_Frequency" tracks at each payment, so a purchase
    // applies from the next one. A running routine is kept, not doubled.
    void StartCollect(ParkingZone& parking, int priority);
    void EndCollect();
    bool IsCollecting() const;
    void OnDestroy() override;

    int m_Priority = 0;  // the car's agent level: 0 pays with coins, 1 double with banknotes

private:
    engine::Routine Collect();
    void Pay();

    engine::Ref<ParkingZone> m_Parking;
    engine::RoutineHandle m_Routine;
};

}  // namespace game
