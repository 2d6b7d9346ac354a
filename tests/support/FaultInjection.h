// Faults of the machine, made in a child process so that the test binary itself is untouched: a
// full disk (a file-size limit, which holds for root too, unlike a read-only file) and the like.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testsupport {

// Runs `body` in a child process and gives its exit code; a crash or a signal reads as -1.
inline int ExitCodeInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// From now on, writes past `bytes` into any file fail as on a full disk, and the signal that would
// kill the process is ignored (as `trap '' XFSZ; ulimit -f` does). Only the soft limit moves, so
// the process can lift it again with LiftFileSizeLimit.
inline void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

inline void LiftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace testsupport
