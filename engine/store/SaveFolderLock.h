// One game per save folder: held for as long as a game (or a tool that changes the save) runs, so a
// second game on the same folder is refused instead of overwriting the first one's progress.
//
// It is an advisory lock (flock) on a lock file of its own in the folder, not a lock on the save's
// database: other readers of the save (support tools, tests with a raw connection) keep working, and
// the system drops the lock with the process, however it ends. The file itself stays.
#pragma once

#include <filesystem>

namespace engine {

class SaveFolderLock {
public:
    static constexpr const char* c_FileName = "game.lock";

    // Creates the folder as needed. Throws StoreOpenError naming the folder when another holder has
    // it or the lock file cannot be made.
    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
    int m_Descriptor = -1;
};

}  // namespace engine
