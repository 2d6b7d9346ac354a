// The save's second line of defence: the last few copies of a save, one taken at each launch once
// the save has passed its check, in a folder of their own. When a save is found damaged the newest
// good copy takes its place (SqliteStoreBackend::Open); support tools list and restore them.
//
// A copy is named "<stem>-<sequence>-<yyyyMMdd-HHmmss>.db": the sequence orders them (a clock set
// back cannot make the newest copy look old), the local time stamp dates them. Files of other names
// in the folder are never touched, but "<stem>.restored", which names the protected copy.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

class SqliteStoreBackend;

class SaveBackups {
public:
    static constexpr int c_KeptCount = 5;

    struct Backup {
        int number = 0;  // 1 is the newest
        std::filesystem::path file;
        DateTime date;  // local time the copy was taken
    };

    SaveBackups(std::filesystem::path folder, std::string stem);

    // Newest first, numbered from 1.
    std::vector<Backup> List() const;
    std::optional<Backup> Find(int number) const;
    std::optional<Backup> FindFile(const std::filesystem::path& file) const;
    // Takes a copy of what the save has committed as the newest backup, then drops the oldest
    // beyond c_KeptCount, except the protected one. Nothing changes when the copy fails; the reason
    // is returned.
    std::optional<std::string> Keep(const SqliteStoreBackend& save) const;

    // The backup a save was restored from stays out of the rotation until Release, which the game
    // calls once a session has run on the restored save: quick launches that fail on it cannot push
    // the last good copy out. One at a time; the reason when it could not be noted.
    std::optional<std::string> Protect(const Backup& backup) const;
    void Release() const;
    std::optional<std::filesystem::path> ProtectedFile() const;

    const std::filesystem::path& Folder() const { return m_Folder; }

    // "yyyyMMdd-HHmmss": a local date as file names here carry it.
    static std::string Stamp(const DateTime& date);

private:
    std::filesystem::path ProtectionNote() const;

    std::filesystem::path m_Folder;
    std::string m_Stem;
};

}  // namespace engine
