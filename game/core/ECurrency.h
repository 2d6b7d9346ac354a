// The game's currencies. There is one; its enumeration value names its save key ("0").
#pragma once

namespace game {

enum class ECurrency { PrimacyCurrency = 0 };

}  // namespace game
