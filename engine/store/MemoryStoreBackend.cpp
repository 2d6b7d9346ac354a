/*
 * Applies each batch to a map in memory and keeps whole copies of that map as backups.
 */
#include "engine/store/MemoryStoreBackend.h"

namespace engine {

bool MemoryStoreBackend::Commit(const StoreBatch& batch) {
    if (m_IsFailing) return false;
    // Clear, then deletions, then writes: a key both deleted and written in one batch ends with
    // the written value.
    if (batch.isDeleteAll) m_Committed.clear();
    for (std::string_view key : batch.deletedKeys) {
        if (auto it = m_Committed.find(key); it != m_Committed.end()) m_Committed.erase(it);
    }
    for (const StoreWrite& write : batch.writes) {
        m_Committed.insert_or_assign(std::string(write.key), *write.value);
    }
    ++m_CommitCount;
    return true;
}

std::optional<std::string> MemoryStoreBackend::KeepBackup() {
    m_Backups.push_back(m_Committed);
    return std::nullopt;
}

}  // namespace engine
