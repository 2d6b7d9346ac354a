/*
 * Rejects a bonus record whose tag is empty, naming the file and field.
 */
#include "game/progression/BonusData.h"

#include "engine/data/DataError.h"

namespace game {

void BonusData::Validate(std::string_view file) const {
    if (m_Tag.empty()) throw engine::DataError(std::string(file), "m_Tag", "a bonus needs a tag");
}

}  // namespace game
