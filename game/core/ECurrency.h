// The game's currencies. There is one; its enumeration value names its save key ("0").
#pragma once

#include <cstdint>

namespace game {

enum class ECurrency : int32_t { PrimacyCurrency = 0 };

}  // namespace game
