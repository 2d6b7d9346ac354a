/*
 * Checks the mission list entry by entry and stops at the first empty entry or repeated tag,
 * naming its position in the error.
 */
#include "game/progression/MissionDatas.h"

#include <string>

#include "engine/data/DataError.h"

namespace game {

void MissionDatas::Validate(std::string_view file) const {
    const engine::JsonPath list = engine::JsonPath() / "m_Missions";
    for (size_t i = 0; i < m_Missions.size(); ++i) {
        if (!m_Missions[i]) throw engine::DataError(std::string(file), list / i, "an entry names no mission");
        // Entries before i have already passed the null test, so they can be dereferenced.
        // Comparing only with them meets each pair once, and also catches one record listed twice.
        for (size_t earlier = 0; earlier < i; ++earlier) {
            if (m_Missions[earlier]->GetTag() != m_Missions[i]->GetTag()) continue;
            throw engine::DataError(std::string(file), list / i,
                                    "mission '" + m_Missions[i]->GetPath() + "' has the tag " +
                                        m_Missions[i]->GetTag() + " of '" + m_Missions[earlier]->GetPath() + "' at " +
                                        (list / earlier).String() +
                                        "; missions with one tag share their progress (the tag holds neither the "
                                        "upgrade type nor the reward)");
        }
    }
}

}  // namespace game
