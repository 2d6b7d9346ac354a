// What a character reacts to: a snack bought, the film, leaving the cinema, waiting. Emotion records
// are found by it, and emotion triggers on the nodes draw it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

enum class EmotionType : int32_t { SNACKS = 0, MOVIE = 1, LEAVE = 2, WAIT = 3 };
ENGINE_ENUM_VALUES_AT_NAMESPACE(EmotionType, {"SNACKS", EmotionType::SNACKS}, {"MOVIE", EmotionType::MOVIE},
                                {"LEAVE", EmotionType::LEAVE}, {"WAIT", EmotionType::WAIT})

// "SNACKS" ... as the data writes it; "?" for a value outside the list.
std::string_view EmotionTypeName(EmotionType type);

}  // namespace game
