// Where the running executable lies, for finding what is installed beside it (the game's data).
#pragma once

#include <filesystem>
#include <optional>

namespace engine::platform {

// The folder of the running executable; nothing when the system cannot tell.
std::optional<std::filesystem::path> ExecutableFolder();

}  // namespace engine::platform
