// A player who buys what pays back soonest: every purchase on offer, a level or the room for sale, is
// ranked by the money earned per second it should add per coin it costs, and the best is bought as
// soon as the balance covers it (PurchaseStrategy). The gain is judged from the venues' flow over the
// last minute of game time (what customers actually paid, how busy each venue is), not from their
// nominal income: a faster counter at a stand where nobody queues adds nothing, a seat adds only
// while customers leave for want of one.
#pragma once

#include <array>
#include <vector>

#include "app/sim/PurchaseStrategy.h"
#include "game/economy/Zone.h"

namespace app {

class GreedyStrategy : public PurchaseStrategy {
public:
    // Seconds of game time the flow is measured over, in one sample a game second.
    static constexpr int c_WindowSeconds = 60;

    void Begin() override;
    // Samples the venues once a game second, then plays as every PurchaseStrategy does.
    void OnFrame() override;

protected:
    std::optional<double> Rank(const ZoneTrack* track, const game::CinemaRoomZone* room, double cost) const override;

private:
    // The counters of one venue at one sample.
    struct Count {
        double payments = 0.0;
        double customers = 0.0;
        double income = 0.0;
    };
    // What a venue did over the window, per second of game time, and what it could do.
    struct Flow {
        double payments = 0.0;
        double customers = 0.0;
        double income = 0.0;
        double capacity = 0.0;     // payments per second when always busy: its income over its price
        double utilisation = 0.0;  // payments over capacity
        double perCustomer = 0.0;  // income per customer (per payment at the parking)
    };
    // The road as a chain: parking, ticket office, the stands together, the rooms together. A
    // customer more at a stage is worth what it pays there and at the stages after it that still
    // have room.
    struct Chain {
        double afterParking = 0.0;  // a passenger leaving a car
        double afterTicket = 0.0;   // a customer leaving the ticket office
        double afterFood = 0.0;     // a customer leaving a stand
        double roomOverflow = 0.0;  // customers a second who found no seat
        double ticketBusy = 0.0;    // 0..1: how far the stage turns extra customers into queues
        double foodBusy = 0.0;
        double parkingFull = 0.0;
        double customersPerCar = 0.0;  // customers a second that one parked car sends on
    };

    void Sample();
    void Measure();
    // Rescans the venues of a new scene and starts the window again.
    void Follow();
    double Gain(const ZoneTrack& candidate) const;
    double RoomGain(const game::CinemaRoomZone& room) const;

    engine::Ref<game::ZoneManager> m_Manager;
    std::vector<engine::Ref<game::Zone>> m_Zones;
    // A ring of samples; each holds one Count per zone of m_Zones. Sized when the scene changes.
    std::array<std::vector<Count>, c_WindowSeconds + 1> m_Samples;
    std::array<double, c_WindowSeconds + 1> m_SampleSeconds{};
    int m_SampleCount = 0;  // samples taken since the window started
    double m_NextSampleSeconds = 0.0;
    std::vector<Flow> m_Flows;  // per zone of m_Zones, measured at the last sample
    Chain m_Chain;
    double m_ParkingPaymentValue = 0.0;  // what one parked car earns a second
    double m_RoomValue = 0.0;            // what a seated customer pays, over the open rooms
};

}  // namespace app
