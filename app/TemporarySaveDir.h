// A save folder for one headless run that nobody else uses, removed with everything in it when the run
// ends: a script or a simulation never touches a player's save unless it is given one.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

class TemporarySaveDir {
public:
    // `prefix` names the tool in the folder's name ("cinema-script").
    explicit TemporarySaveDir(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary save folder");
        m_Path = pattern;
    }
    ~TemporarySaveDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TemporarySaveDir(const TemporarySaveDir&) = delete;
    TemporarySaveDir& operator=(const TemporarySaveDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

}  // namespace app
