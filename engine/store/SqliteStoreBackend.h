// The desktop save: one SQLite file per player profile, in WAL mode, each commit one transaction.
// The application opens it for the active profile and installs a Store over it. Only a file that is
// proven damaged (not a database, malformed, failing the integrity check, not our table) is moved
// aside, never deleted; then the newest good backup takes its place, else a fresh save starts, and
// the caller learns which (SaveRestore makes both survive a kill at any step). A save that cannot be used for any other
// reason (full disk, I/O error, no permission, read-only, in use) is an error that names the path and leaves every file
// alone.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/SaveBackups.h"
#include "engine/store/SaveRestore.h"
#include "engine/store/StoreBackend.h"

namespace engine {

// No usable save can be made at that path (the folder cannot be created or written, the disk is
// full, the file cannot be read, or a broken save could not be moved out of the way). The message
// names the path.
class StoreOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStoreBackend : public StoreBackend {
public:
    struct OpenResult {
        std::unique_ptr<SqliteStoreBackend> backend;
        // Set when the file at the path was damaged and moved there (its -wal and -shm files beside
        // it, with the same suffixes); the backend then holds a backup or starts empty.
        std::optional<std::string> movedAsideTo;
        // Set when a backup took the damaged save's place.
        std::optional<SaveBackups::Backup> restoredFrom;
    };

    // Creates the folder and the file as needed. First finishes a restore a stopped process left
    // half done (SaveRestore); then a damaged save is replaced by the newest good backup of
    // `restore.backups` when given. Throws StoreOpenError.
    static OpenResult Open(const std::filesystem::path& file, const SaveRestore::Settings& restore = {});
    // Opens a save that must be there and good, changing nothing beside it: a copy being prepared.
    // Throws StoreOpenError.
    static std::unique_ptr<SqliteStoreBackend> OpenExisting(const std::filesystem::path& file);

    // What a save file holds, judged without changing it or anything beside it.
    struct Inspection {
        enum class State { Missing, Good, Damaged, Unusable };
        State state = State::Missing;
        std::string reason;  // why it is damaged or unusable
        StoreValues values;  // when good
    };
    static Inspection Inspect(const std::filesystem::path& file);
    static std::string_view StateName(Inspection::State state);

    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    StoreValues LoadAll() override;
    // On failure the transaction is rolled back and an error logged once per run of failures.
    bool Commit(const StoreBatch& batch) override;
    std::string FailureReason() const override;
    // Into the backups given to KeepBackupsIn; without them, none.
    std::optional<std::string> KeepBackup() override;
    // Where KeepBackup copies the save from now on.
    void KeepBackupsIn(SaveBackups backups) { m_Backups = std::move(backups); }

    // Writes everything committed so far into a standalone database at `destination` (SQLite's
    // online backup, rollback journal), replacing it. The reason when it failed.
    std::optional<std::string> WriteCopy(const std::filesystem::path& destination) const;

    const std::filesystem::path& Path() const;

private:
    struct Connection;
    explicit SqliteStoreBackend(std::unique_ptr<Connection> connection);
    static std::unique_ptr<SqliteStoreBackend> Over(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_Connection;
    std::optional<SaveBackups> m_Backups;
};

}  // namespace engine
