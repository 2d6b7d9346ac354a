/*
 * Refuses a zone record without a tag or track list, which lets Zone::Init dereference the list
 * without a test.
 */
#include "game/economy/ZoneData.h"

#include "engine/data/DataError.h"

namespace game {

void ZoneData::Validate(std::string_view file) const {
    const std::string where(file);
    if (m_Tag.empty()) throw engine::DataError(where, engine::JsonPath() / "m_Tag", "a zone needs its tag");
    if (!m_UpgradesData)
        throw engine::DataError(where, engine::JsonPath() / "m_UpgradesData", "a zone needs its track list");
}

}  // namespace game
