#include "engine/store/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/store/SqliteStoreBackend.h"

namespace engine {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) : m_Folder(folder) {
    const std::string quoted = "'" + folder.string() + "'";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw StoreOpenError("store: cannot create the save folder " + quoted + ": " + error.message());
#ifdef __EMSCRIPTEN__
    // A browser page's files are its own memory, which no second game can reach (another tab has
    // its own copy of the IndexedDB save), and its system calls have no flock: nothing to lock.
    return;
#endif
    const std::filesystem::path file = folder / c_FileName;
    m_Descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_Descriptor < 0) {
        throw StoreOpenError("store: cannot lock the save folder " + quoted + " (" + file.string() +
                             "): " + std::strerror(errno));
    }
    if (::flock(m_Descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(m_Descriptor);
        if (reason == EWOULDBLOCK) {
            throw StoreOpenError("store: the save folder " + quoted +
                                 " is in use by another game; close it first (two games on one save would overwrite "
                                 "each other's progress)");
        }
        throw StoreOpenError("store: cannot lock the save folder " + quoted + ": " + std::strerror(reason));
    }
}

SaveFolderLock::~SaveFolderLock() {
    // Closing releases the lock.
    if (m_Descriptor >= 0) ::close(m_Descriptor);
}

}  // namespace engine
