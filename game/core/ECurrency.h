// The game's currencies. There is one; its enumeration value names its save key ("0").
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace game {

enum class ECurrency : int32_t { PrimacyCurrency = 0 };
ENGINE_ENUM_VALUES_AT_NAMESPACE(ECurrency, {"PrimacyCurrency", ECurrency::PrimacyCurrency})

}  // namespace game
