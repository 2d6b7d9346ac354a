/*
 * Takes the lock on a save folder twice and checks that the second attempt is refused, both inside
 * one process and between two. Refusal makes the attempt and reports the message, letting go at
 * once if it succeeded, so it can be called repeatedly as a probe.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SaveFolderLock.h"
#include "engine/store/SqliteStoreBackend.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using engine::SaveFolderLock;

class SaveFolderLockTest : public ::testing::Test {
protected:
    // The lock gets a subfolder that does not exist yet, which is why TearDown removes the parent.
    void SetUp() override { folder = testsupport::MakeTempFolder("save-lock-test") / "save"; }
    void TearDown() override { fs::remove_all(folder.parent_path()); }

    // The message of the refusal, or nothing when the lock was taken.
    std::optional<std::string> Refusal() const {
        try {
            SaveFolderLock lock(folder);
        } catch (const engine::StoreOpenError& error) {
            return error.what();
        }
        return std::nullopt;
    }

    fs::path folder;
};

TEST_F(SaveFolderLockTest, ASecondHolderIsRefusedNamingTheFolderUntilTheFirstLetsGo) {
    // An optional, so that the lock can be released in the middle of the test.
    std::optional<SaveFolderLock> first(folder);
    const std::optional<std::string> refusal = Refusal();
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("'" + folder.string() + "' is in use by another game"), std::string::npos) << *refusal;
    first.reset();
    EXPECT_EQ(Refusal(), std::nullopt);
    // The file stays behind after the release: its presence alone does not mean that the folder is
    // in use.
    EXPECT_TRUE(fs::exists(folder / SaveFolderLock::c_FileName));
}

TEST_F(SaveFolderLockTest, AnotherProcessHoldsItUntilItDiesHoweverItEnds) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SaveFolderLock lock(folder);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child writes its byte, which it does only once it holds the lock.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(Refusal()) << "a second game on the same folder";

    // Killed without a word, as a crash or kill -9 ends it.
    kill(child, SIGKILL);
    int status = 0;
    // The signal takes effect in its own time; waiting for the child ensures that it is gone, and
    // its lock with it, before the next attempt.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(Refusal(), std::nullopt);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
