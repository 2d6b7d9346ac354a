/*
 * Checks one emotion record and throws at the first fault, naming the file and the JSON field,
 * plus the element's index when a single list entry is to blame.
 */
#include "game/agents/EmotionData.h"

#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"

namespace game {

void EmotionData::Validate(std::string_view file) const {
    const std::string at(file);
    if (m_IsAnimated && m_AnimationTriggers.empty()) {
        throw engine::DataError(at, engine::JsonPath() / "m_AnimationTriggers",
                                "an animated emotion needs at least one trigger to draw from");
    }
    // Runs even when m_IsAnimated is false, so a list that no play draws from must still hold no
    // empty name. The picture loop below is just as independent of m_HasEmoji.
    for (size_t i = 0; i < m_AnimationTriggers.size(); ++i) {
        if (m_AnimationTriggers[i].empty()) {
            throw engine::DataError(at, engine::JsonPath() / "m_AnimationTriggers" / i, "a trigger needs a name");
        }
    }
    if (m_HasEmoji && m_Emojies.empty()) {
        throw engine::DataError(at, engine::JsonPath() / "m_Emojies",
                                "an emotion with an emoji needs at least one picture to draw from");
    }
    for (size_t i = 0; i < m_Emojies.size(); ++i) {
        if (!engine::IsPlainRelative(m_Emojies[i])) {
            throw engine::DataError(at, engine::JsonPath() / "m_Emojies" / i,
                                    "a picture is a path inside the data folder, such as "
                                    "\"textures/ui/emoji/happy.png\"");
        }
    }
}

}  // namespace game
