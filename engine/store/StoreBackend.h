// Where the save store keeps what it has committed. The store holds every value in memory and hands
// its backend one batch per commit; a backend only has to load everything once and apply a batch
// atomically. The desktop build uses SqliteStoreBackend, tests MemoryStoreBackend.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

// Views into the store's own data: valid only during the Commit call that receives them.
struct StoreWrite {
    std::string_view key;
    const StoreValue* value;
};

struct StoreBatch {
    // Everything committed before goes first; the deletes and writes below come after it.
    bool isDeleteAll = false;
    std::vector<std::string_view> deletedKeys;
    std::vector<StoreWrite> writes;
};

class StoreBackend {
public:
    virtual ~StoreBackend();

    // Everything committed so far; the store reads it once, when it opens over this backend.
    virtual StoreValues LoadAll() = 0;
    // Applies the whole batch or nothing. False when it failed: the store keeps the batch and retries.
    virtual bool Commit(const StoreBatch& batch) = 0;
    // Why the last commit failed, naming where it was going, for the message a player or a tool sees.
    virtual std::string FailureReason() const { return "the save refused the changes"; }
    // Keeps a copy of everything committed as the newest backup of the save: the reason when none
    // was kept (a backend without backups has this one).
    virtual std::optional<std::string> KeepBackup() { return "this save keeps no backups"; }
};

}  // namespace engine
