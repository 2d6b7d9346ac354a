// The desktop save: one SQLite file per player profile, in WAL mode, each commit one transaction.
// The application opens it for the active profile and installs a Store over it. A save that cannot
// be read is moved aside, never deleted, and a fresh one starts; the caller learns where it went.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/store/StoreBackend.h"

namespace engine {

// No usable save can be made at that path (the folder cannot be created or written, or a broken
// save could not be moved out of the way). The message names the path.
class StoreOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStoreBackend : public StoreBackend {
public:
    struct OpenResult {
        std::unique_ptr<SqliteStoreBackend> backend;
        // Set when the file at the path could not be read and was moved there (its -wal and -shm
        // files beside it, with the same suffixes); the backend then starts empty.
        std::optional<std::string> movedAsideTo;
    };

    // Creates the folder and the file as needed. Throws StoreOpenError.
    static OpenResult Open(const std::filesystem::path& file);

    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    StoreValues LoadAll() override;
    // On failure the transaction is rolled back and an error logged.
    bool Commit(const StoreBatch& batch) override;

    const std::filesystem::path& Path() const;

private:
    struct Connection;
    explicit SqliteStoreBackend(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_Connection;
};

}  // namespace engine
