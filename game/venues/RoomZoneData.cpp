/*
 * Runs the base record's checks, then throws a DataError naming the file and the field at the
 * first negative price, construction time or countdown.
 */
#include "game/venues/RoomZoneData.h"

#include <string>

#include "engine/data/DataError.h"

namespace game {

void RoomZoneData::Validate(std::string_view file) const {
    ZoneData::Validate(file);
    const std::string where(file);
    // Zero passes this check and the two below.
    if (m_SellPrice < 0)
        throw engine::DataError(where, engine::JsonPath() / "m_SellPrice", "a price cannot be negative");
    if (m_ConstructionTime < 0)
        throw engine::DataError(where, engine::JsonPath() / "m_ConstructionTime",
                                "a construction time cannot be negative");
    if (m_WaitingTime < 0)
        throw engine::DataError(where, engine::JsonPath() / "m_WaitingTime", "a countdown cannot be negative");
}

}  // namespace game
