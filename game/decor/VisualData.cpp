#include "game/decor/VisualData.h"

#include "engine/data/DataError.h"

namespace game {

void VisualData::Validate(std::string_view file) const {
    const std::string where(file);
    if (m_Key.empty()) throw engine::DataError(where, engine::JsonPath() / "m_Key", "a decor record needs its key");
    // A level without this piece leaves the key out; a key that spawns nothing is a slip.
    if (!m_Visual) throw engine::DataError(where, engine::JsonPath() / "m_Visual", "a decor record needs its template");
}

}  // namespace game
