// A backend that "commits" into memory: the store of headless runs, and the one tests use to look at
// what reached the disk, count commits, make commits fail, or reopen from the committed state as a
// relaunch after a crash would.
#pragma once

#include <utility>
#include <vector>

#include "engine/store/StoreBackend.h"

namespace engine {

class MemoryStoreBackend : public StoreBackend {
public:
    MemoryStoreBackend() = default;
    // Starts as if `committed` had been saved by an earlier run.
    explicit MemoryStoreBackend(StoreValues committed) : m_Committed(std::move(committed)) {}

    StoreValues LoadAll() override { return m_Committed; }
    bool Commit(const StoreBatch& batch) override;
    // The copy goes to Backups(), newest last.
    std::optional<std::string> KeepBackup() override;

    const StoreValues& Committed() const { return m_Committed; }
    int CommitCount() const { return m_CommitCount; }
    const std::vector<StoreValues>& Backups() const { return m_Backups; }
    // While failing, commits change nothing and report failure, like a full disk.
    void SetFailing(bool isFailing) { m_IsFailing = isFailing; }

private:
    StoreValues m_Committed;
    std::vector<StoreValues> m_Backups;
    int m_CommitCount = 0;
    bool m_IsFailing = false;
};

}  // namespace engine
