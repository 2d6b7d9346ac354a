/*
 * Rejects a zone's decor record that has no key, no levels or an empty template reference,
 * throwing at the first fault found.
 */
#include "game/decor/VisualLevelData.h"

#include "engine/data/DataError.h"

namespace game {

void VisualLevelData::Validate(std::string_view file) const {
    const std::string where(file);
    if (m_Key.empty()) throw engine::DataError(where, engine::JsonPath() / "m_Key", "a decor record needs its key");
    if (m_VisualLevels.empty()) {
        throw engine::DataError(where, engine::JsonPath() / "m_VisualLevels",
                                "a zone's decor needs at least the level of step 0");
    }
    // The index goes into the error's path: with three levels and the second one empty, it points
    // at entry 1 of m_VisualLevels.
    for (size_t step = 0; step < m_VisualLevels.size(); ++step) {
        if (!m_VisualLevels[step]) {
            throw engine::DataError(where, engine::JsonPath() / "m_VisualLevels" / step,
                                    "every step needs its visual level template");
        }
    }
}

}  // namespace game
