/*
 * Looks up an emotion type's name by scanning the enum's registered values for its number.
 */
#include "game/agents/EmotionType.h"

namespace game {

std::string_view EmotionTypeName(EmotionType type) {
    for (const engine::EnumValue& value : engine::EnumValuesOf<EmotionType>()) {
        if (value.value == static_cast<int32_t>(type)) return value.name;
    }
    return "?";
}

}  // namespace game
