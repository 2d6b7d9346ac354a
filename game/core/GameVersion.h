// The game's version: `cinema --version` prints it and the settings screen shows it, so a bug
// report names the build it came from. Both are written by the build (cmake/WriteGameVersion.cmake):
// the version is the one in project() of CMakeLists.txt, raised with each release; the commit is
// the git commit the build was made from, read at every build.
#pragma once

#include <string_view>

namespace game {

extern const std::string_view c_GameVersion;
// "5bd49f3a1c2e", with "-dirty" when the tree had changes not committed; empty outside git.
extern const std::string_view c_GameCommit;

}  // namespace game
