/*
 * Checks an authored track list for empty entries and repeated tags, and hands out its tracks by
 * position.
 */
#include "game/economy/UpgradesData.h"

#include <cassert>
#include <string>

#include "engine/data/DataError.h"

namespace game {

void UpgradesData::Validate(std::string_view file) const {
    const engine::JsonPath list = engine::JsonPath() / "m_Upgrades";
    for (size_t i = 0; i < m_Upgrades.size(); ++i) {
        if (!m_Upgrades[i]) throw engine::DataError(std::string(file), list / i, "an entry names no track");
        // Entries before i have already passed the null test, so both can be dereferenced. If
        // entries 0 and 2 share a tag, the error points at 2 and names 0.
        for (size_t earlier = 0; earlier < i; ++earlier) {
            if (m_Upgrades[earlier]->GetTag() == m_Upgrades[i]->GetTag()) {
                throw engine::DataError(std::string(file), list / i,
                                        "track tag '" + engine::Excerpt(m_Upgrades[i]->GetTag()) + "' is already at " +
                                            (list / earlier).String());
            }
        }
    }
}

const UpgradeData& UpgradesData::Get(int index) const {
    assert(index >= 0 && index < Count());
    return *m_Upgrades[static_cast<size_t>(index)];
}

}  // namespace game
