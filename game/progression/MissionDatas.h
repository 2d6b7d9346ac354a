// The missions in the order they are offered, authored as a list of mission record paths
// ("m_Missions": ["missions/00_parking_price", ...]). The mission manager holds one.
#pragma once

#include <string_view>
#include <vector>

#include "engine/data/Record.h"
#include "game/progression/MissionData.h"

namespace game {

class MissionDatas : public engine::Record {
    ENGINE_RECORD(MissionDatas)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_Missions", m_Missions); }
    // Refuses an empty entry and two missions with one tag: they would share their saved progress
    // and state, so claiming one would claim both.
    void Validate(std::string_view file) const override;

    std::vector<engine::RecordRef<MissionData>> m_Missions;
};

}  // namespace game
