#include "app/sim/GreedyStrategy.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/ZoneManager.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/RoomZoneData.h"

namespace app {

namespace {

using Tags = game::Constants::ZoneTag;
using Parking = game::Constants::Parking::Tag;
using Ticket = game::Constants::TicketOffice::Tag;
using Food = game::Constants::FoodDrink::Tag;
using Room = game::Constants::CinemaRoom::Tag;

// How far a stage at this utilisation turns one more unit of its capacity into customers served: an
// idle stage none, a stage with a queue in front of it (busy 95 % of the time or more) all.
double Busy(double utilisation) {
    return std::clamp((utilisation - 0.7) / 0.25, 0.0, 1.0);
}

double Multiplier() {
    const game::CurrencyManager* currency = game::CurrencyManager::Instance();
    return currency ? static_cast<double>(currency->GetMultiplier(true)) : 0.0;
}

// The track that sets what one payment of the venue costs the customer.
const std::string* PriceTag(const std::string& zoneTag) {
    if (zoneTag == Tags::c_Parking) return &Parking::c_TagParkingPrice;
    if (zoneTag == Tags::c_TicketOffice) return &Ticket::c_TagPrice;
    if (zoneTag == Tags::c_Snacks) return &Food::c_TagPrice;
    if (zoneTag == Tags::c_Room) return &Room::c_TagPrice;
    return nullptr;
}

double Reward(const game::Upgrade& track, int level) {
    return track.GetUpgradeData().GetRewardByLevel(level);
}

// The reward one more level gives, over the reward now.
double NextOverNow(const game::Upgrade& track) {
    const double now = Reward(track, track.GetLevel());
    return now > 0.0 ? Reward(track, track.GetLevel() + 1) / now : 1.0;
}

}  // namespace

void GreedyStrategy::Begin() {
    Follow();
    PurchaseStrategy::Begin();
}

void GreedyStrategy::OnFrame() {
    if (m_Manager.Get() != game::ZoneManager::Instance()) Follow();
    if (engine::Time::TimeSinceStart() >= m_NextSampleSeconds) Sample();
    PurchaseStrategy::OnFrame();
}

void GreedyStrategy::Follow() {
    m_Manager = game::ZoneManager::Instance();
    m_Zones = CollectZones();
    for (std::vector<Count>& sample : m_Samples) sample.assign(m_Zones.size(), Count{});
    m_Flows.assign(m_Zones.size(), Flow{});
    m_Chain = Chain{};
    m_SampleCount = 0;
    m_NextSampleSeconds = engine::Time::TimeSinceStart();
}

void GreedyStrategy::Sample() {
    const double now = engine::Time::TimeSinceStart();
    m_NextSampleSeconds = now + 1.0;
    const size_t slot = static_cast<size_t>(m_SampleCount % static_cast<int>(m_Samples.size()));
    for (size_t i = 0; i < m_Zones.size(); ++i) {
        const game::Zone* zone = m_Zones[i].Get();
        if (!zone) continue;
        m_Samples[slot][i] = {static_cast<double>(zone->GetPaymentCount()),
                              static_cast<double>(zone->GetCustomerCount()), zone->GetIncomeCredited()};
    }
    m_SampleSeconds[slot] = now;
    ++m_SampleCount;
    Measure();
}

void GreedyStrategy::Measure() {
    if (m_SampleCount < 2) return;
    const int size = static_cast<int>(m_Samples.size());
    const auto newest = static_cast<size_t>((m_SampleCount - 1) % size);
    const auto oldest = static_cast<size_t>(m_SampleCount >= size ? m_SampleCount % size : 0);
    const double seconds = m_SampleSeconds[newest] - m_SampleSeconds[oldest];
    if (seconds <= 0.0) return;
    const double multiplier = Multiplier();

    // Pooled stages: the stands share the customers between them, and so do the rooms.
    double ticketCustomers = 0.0, ticketCapacity = 0.0, ticketIncome = 0.0;
    double foodCustomers = 0.0, foodCapacity = 0.0, foodIncome = 0.0, foodPrices = 0.0;
    double roomCustomers = 0.0, roomIncome = 0.0, roomPrices = 0.0;
    int stands = 0, rooms = 0;
    double parkedCars = 0.0, parkingFull = 0.0, parkingPaymentValue = 0.0;
    for (size_t i = 0; i < m_Zones.size(); ++i) {
        const game::Zone* zone = m_Zones[i].Get();
        Flow& flow = m_Flows[i];
        flow = Flow{};
        if (!zone || !zone->IsUnlock()) continue;
        const Count& from = m_Samples[oldest][i];
        const Count& to = m_Samples[newest][i];
        flow.payments = (to.payments - from.payments) / seconds;
        flow.customers = (to.customers - from.customers) / seconds;
        flow.income = (to.income - from.income) / seconds;
        const std::string* priceTag = PriceTag(zone->GetTag());
        const double price = priceTag ? zone->GetCurrentReward(*priceTag) : 0.0;
        flow.capacity = price > 0.0 ? zone->GetEarnings() / price : 0.0;
        flow.utilisation = flow.capacity > 0.0 ? flow.payments / flow.capacity : 0.0;
        const double counted = zone->GetTag() == Tags::c_Parking ? flow.payments : flow.customers;
        flow.perCustomer = counted > 0.0 ? flow.income / counted : price * multiplier;

        const std::string& tag = zone->GetTag();
        if (tag == Tags::c_Parking) {
            // A parked car pays once a period: payments a second times the period is the cars parked.
            const double period = zone->GetCurrentReward(Parking::c_TagParkingRoadRate);
            const double places = zone->GetCurrentReward(Parking::c_TagParkingSlot);
            parkedCars = flow.payments * period;
            parkingFull = places > 0.0 ? Busy(parkedCars / places) : 0.0;
            parkingPaymentValue = price * multiplier / std::max(period, 1e-6);
        } else if (tag == Tags::c_TicketOffice) {
            ticketCustomers += flow.customers;
            ticketCapacity += flow.capacity;
            ticketIncome += flow.income;
        } else if (tag == Tags::c_Snacks) {
            foodCustomers += flow.customers;
            foodCapacity += flow.capacity;
            foodIncome += flow.income;
            foodPrices += price * multiplier;
            ++stands;
        } else if (tag == Tags::c_Room) {
            roomCustomers += flow.customers;
            roomIncome += flow.income;
            roomPrices += price * multiplier;
            ++rooms;
        }
    }
    const auto perCustomer = [](double income, double customers, double fallback) {
        return customers > 0.0 ? income / customers : fallback;
    };
    const double ticketValue = perCustomer(ticketIncome, ticketCustomers, 0.0);
    const double foodValue = perCustomer(foodIncome, foodCustomers, stands > 0 ? foodPrices / stands : 0.0);
    const double roomValue = perCustomer(roomIncome, roomCustomers, rooms > 0 ? roomPrices / rooms : 0.0);

    Chain& chain = m_Chain;
    chain.roomOverflow = std::max(0.0, foodCustomers - roomCustomers);
    // The rooms take one more customer unless customers already leave for want of a seat.
    const double roomsFull = std::clamp(chain.roomOverflow / (0.1 * foodCustomers + 1e-9), 0.0, 1.0);
    chain.afterFood = (1.0 - roomsFull) * roomValue;
    chain.foodBusy = Busy(foodCapacity > 0.0 ? foodCustomers / foodCapacity : 0.0);
    chain.afterTicket = (1.0 - chain.foodBusy) * (foodValue + chain.afterFood);
    chain.ticketBusy = Busy(ticketCapacity > 0.0 ? ticketCustomers / ticketCapacity : 0.0);
    chain.afterParking = (1.0 - chain.ticketBusy) * (ticketValue + chain.afterTicket);
    chain.parkingFull = parkingFull;
    chain.customersPerCar = parkedCars > 0.0 ? ticketCustomers / parkedCars : 0.0;
    m_ParkingPaymentValue = parkingPaymentValue;
    m_RoomValue = roomValue;
}

double GreedyStrategy::Gain(const ZoneTrack& candidate) const {
    const game::Upgrade* track = candidate.Get();
    const game::Zone* zone = candidate.zone.Get();
    if (!track || !zone) return 0.0;
    const auto found = std::find_if(m_Zones.begin(), m_Zones.end(),
                                    [zone](const engine::Ref<game::Zone>& ref) { return ref.Get() == zone; });
    if (found == m_Zones.end()) return 0.0;
    const Flow& flow = m_Flows[static_cast<size_t>(found - m_Zones.begin())];
    const std::string& tag = track->GetTag();
    const double ratio = NextOverNow(*track);

    // A price: every payment the venue takes pays that much more.
    if (PriceTag(zone->GetTag()) && tag == *PriceTag(zone->GetTag())) return flow.income * (ratio - 1.0);
    // The parking's period: every parked car pays more often.
    if (tag == Parking::c_TagParkingRoadRate) return flow.income * (1.0 / ratio - 1.0);
    // A place: one more car pays, and sends its passengers on, while cars wait for a place.
    if (tag == Parking::c_TagParkingSlot)
        return m_Chain.parkingFull * (m_ParkingPaymentValue + m_Chain.customersPerCar * m_Chain.afterParking);
    // Capacity of a stage: worth the customers it serves more while they queue for it.
    if (tag == Ticket::c_TagCheckRate)
        return flow.capacity * (1.0 / ratio - 1.0) * m_Chain.ticketBusy * (flow.perCustomer + m_Chain.afterTicket);
    if (tag == Food::c_TagSaleSpots || tag == Food::c_TagDeliverRate) {
        const double more = tag == Food::c_TagSaleSpots ? ratio - 1.0 : 1.0 / ratio - 1.0;
        return flow.capacity * more * m_Chain.foodBusy * (flow.perCustomer + m_Chain.afterFood);
    }
    // A room's seats or shorter screenings: worth the customers who now leave without one.
    if (tag == Room::c_TagSeats)
        return std::min(flow.capacity * (ratio - 1.0), m_Chain.roomOverflow) * flow.perCustomer;
    if (tag == Room::c_TagMovieDuration) {
        const auto* room = dynamic_cast<const game::CinemaRoomZone*>(zone);
        const double countdown = room ? room->GetTotalTimeCycle() - Reward(*track, track->GetLevel()) : 0.0;
        const double shorter = (Reward(*track, track->GetLevel()) + countdown) /
                               std::max(Reward(*track, track->GetLevel() + 1) + countdown, 1e-6);
        return std::min(flow.capacity * (shorter - 1.0), m_Chain.roomOverflow) * flow.perCustomer;
    }
    // The waiting line holds customers; it serves none more.
    return 0.0;
}

double GreedyStrategy::RoomGain(const game::CinemaRoomZone& room) const {
    const game::Upgrade* seats = room.GetUpgrade(Room::c_TagSeats);
    const game::Upgrade* duration = room.GetUpgrade(Room::c_TagMovieDuration);
    const game::Upgrade* quality = room.GetUpgrade(Room::c_TagPrice);
    const game::RoomZoneData* data = room.GetRoomData();
    if (!seats || !duration || !quality || !data) return 0.0;
    const double cycle = Reward(*duration, 0) + data->m_WaitingTime;
    const double capacity = cycle > 0.0 ? Reward(*seats, 0) / cycle : 0.0;
    // Its levels start again from the cheapest: soon its customers pay what the open rooms' pay.
    const double perCustomer = std::max(m_RoomValue, Reward(*quality, 0) * Multiplier());
    return std::min(capacity, m_Chain.roomOverflow) * perCustomer;
}

std::optional<double> GreedyStrategy::Rank(const ZoneTrack* track, const game::CinemaRoomZone* room,
                                           double cost) const {
    const double gain = track ? Gain(*track) : room ? RoomGain(*room) : 0.0;
    if (gain <= 0.0 || cost <= 0.0) return std::nullopt;
    return gain / cost;
}

}  // namespace app
