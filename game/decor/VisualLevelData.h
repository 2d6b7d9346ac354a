// The decor of one zone at one prestige level: a record in the resource folder
// "Visuals/Prestige_<level + 1>/VisualLevels", keyed by the zone's tag and id ("Parking_0"), listing
// the zone's visual level templates, one per step of its leveled track (index = step level).
//
//     {"type": "VisualLevelData", "m_Key": "Parking_0",
//      "m_VisualLevels": [{"template": "templates/visuals/prestige_1/parking_0_step_0"}, ...]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Record.h"
#include "game/decor/VisualLevel.h"

namespace game {

class VisualLevelData : public engine::Record {
    ENGINE_RECORD(VisualLevelData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Key", m_Key);
        r.Field("m_VisualLevels", m_VisualLevels);
    }

    // A zone spawns the level of every step up to its own, so none of them may be missing.
    void Validate(std::string_view file) const override;

    std::string m_Key;
    std::vector<engine::Ref<VisualLevel>> m_VisualLevels;  // templates
};

}  // namespace game
