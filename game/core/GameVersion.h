// The game's version: `cinema --version` prints it and the settings screen shows it, so a bug
// report names the build it came from. Raised by hand with each release.
#pragma once

#include <string_view>

namespace game {

inline constexpr std::string_view c_GameVersion = "0.1.0";

}  // namespace game
