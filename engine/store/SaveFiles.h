// The little path work the save's files share (the store, its backups, a restore): a path as
// messages quote it, a companion's name, a look that never throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// "'/home/me/.local/share/cinema/player.db'"
inline std::string QuotedPath(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// "player.db" + "-wal": SQLite's companions, a copy or a plan beside the save.
inline std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.native() + std::string(suffix));
}

// False too when the file system cannot say.
inline bool PathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace engine
