// The authored record of one cinema room (data/records/rooms/): the zone record of the rooms (tag and
// tracks) with the room's own price, construction time and countdown. Each room of the wing names
// its own record, so that later rooms cost more and take longer to build.
//
//     {"type": "RoomZoneData", "m_Tag": "CinemaRoomZone", "m_UpgradesData": "upgrades/cinema_room",
//      "m_SellPrice": 25000, "m_ConstructionTime": 1, "m_WaitingTime": 10}
#pragma once

#include <cstdint>

#include "game/economy/ZoneData.h"

namespace game {

class RoomZoneData final : public ZoneData {
    ENGINE_RECORD(RoomZoneData)
public:
    void Reflect(engine::Reflector& r) override {
        ZoneData::Reflect(r);
        r.Field("m_SellPrice", m_SellPrice, c_SellPriceRange);
        r.Field("m_ConstructionTime", m_ConstructionTime, c_ConstructionTimeRange);
        r.Field("m_WaitingTime", m_WaitingTime, c_WaitingTimeRange);
    }
    // None negative (no meaning), none past what a player would wait or a price could be written.
    static constexpr engine::Range<int32_t> c_SellPriceRange{0, 2'000'000'000};
    static constexpr engine::Range<int32_t> c_ConstructionTimeRange{0, 365 * 24 * 60};
    static constexpr engine::Range<int32_t> c_WaitingTimeRange{0, 3600};

    int32_t m_SellPrice = 0;         // currency
    int32_t m_ConstructionTime = 0;  // minutes of real time
    int32_t m_WaitingTime = 0;       // seconds of the screen's countdown before each screening
};

}  // namespace game
