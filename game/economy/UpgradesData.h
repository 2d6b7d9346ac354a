// The ordered upgrade tracks of one kind of venue, authored as a list of track record paths
// ("m_Upgrades": ["upgrades/parking/price", ...]). A zone's record holds one; the list order is the
// order of the tracks in the zone and in its panel, the first being the one with steps.
#pragma once

#include <string_view>
#include <vector>

#include "engine/data/Record.h"
#include "game/economy/UpgradeData.h"

namespace game {

class UpgradesData : public engine::Record {
    ENGINE_RECORD(UpgradesData)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_Upgrades", m_Upgrades); }
    // Refuses an empty entry and two tracks with the same tag: a zone keys its tracks, and their
    // save keys, by tag, so the second would silently share the first one's level.
    void Validate(std::string_view file) const override;

    int Count() const { return static_cast<int>(m_Upgrades.size()); }
    // Track `index`, 0 <= index < Count().
    const UpgradeData& Get(int index) const;

    std::vector<engine::RecordRef<UpgradeData>> m_Upgrades;
};

}  // namespace game
