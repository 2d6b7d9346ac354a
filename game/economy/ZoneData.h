// The authored record of one kind of venue (data/records/zones/): its zone tag and its ordered
// upgrade tracks. Every zone of that kind points at it; the tag names the zone's save keys
// (tag + "_" + id) and its decor key. The cinema rooms will derive their own record from it.
//
//     {"type": "ZoneData", "m_Tag": "Parking", "m_UpgradesData": "upgrades/parking"}
#pragma once

#include <string>
#include <string_view>

#include "engine/data/Record.h"
#include "game/economy/UpgradesData.h"

namespace game {

class ZoneData : public engine::Record {
    ENGINE_RECORD(ZoneData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Tag", m_Tag);
        r.Field("m_UpgradesData", m_UpgradesData);
    }
    // Refuses an empty tag (it builds the save and decor keys) and a missing track list.
    void Validate(std::string_view file) const override;

    std::string m_Tag;  // "Parking", "TicketOffice", "Food&Drinks", "CinemaRoomZone"
    engine::RecordRef<UpgradesData> m_UpgradesData;
};

}  // namespace game
