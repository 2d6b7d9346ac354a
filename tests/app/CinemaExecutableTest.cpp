// The real `cinema` on the command line, where a player or a support script meets it: exit codes,
// a second game on one save, a full disk at start, and the save tools.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SaveFolderLock.h"
#include "engine/store/SqliteStoreBackend.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the shell could not be started or did not exit normally, a value no exit code
    // can have.
    int code = -1;
    std::string output;  // standard output and error
};

// `arguments` go through the shell as written; standard input is empty unless they redirect it.
Outcome RunCinema(const std::string& arguments, const std::string& before = "") {
    // Two shells read this text: the one popen starts, then bash. Single quotes keep a path with
    // spaces whole, while a double quote in `arguments` would end the bash -c string early.
    // `before` runs in the same bash as the program, so a trap or a limit set there also holds for
    // the program.
    const std::string command = before + "'" CINEMA_EXECUTABLE "' " + arguments + " </dev/null 2>&1";
    Outcome outcome;
    FILE* pipe = popen(("bash -c \"" + command + "\"").c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    // Reads to the end before pclose waits, so a long output cannot fill the pipe and leave the
    // program blocked on its write.
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, read);
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Gives the exact bytes, so two reads can be compared to show a file is unchanged. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own temporary folder, with the save in a subfolder that exists before the
// program runs. Scripts and other helper files go beside that subfolder, so they are not taken for
// part of the save.
class CinemaExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = testsupport::MakeTempFolder("cinema-executable-test");
        fs::create_directories(SaveDir());
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    fs::path SaveDir() const { return m_Dir / "save"; }
    std::string SaveOption() const { return "--save '" + SaveDir().string() + "'"; }

    // Runs a script file on the test's save.
    Outcome Script(const std::string& lines) const {
        const fs::path file = m_Dir / "script.txt";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the program opens it.
        std::ofstream(file, std::ios::trunc) << lines;
        return RunCinema(SaveOption() + " script '" + file.string() + "'");
    }

    fs::path m_Dir;
};

TEST_F(CinemaExecutableTest, ASecondGameOnTheSaveIsRefusedNamingTheFolderWithTwo) {
    // This process plays the first game.
    const engine::SaveFolderLock firstGame(SaveDir());
    // Standard input is empty, so `script -` has no lines to run: the exit code comes from opening
    // the save, not from a script command.
    const Outcome second = RunCinema(SaveOption() + " script -");
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.output.find("'" + SaveDir().string() + "' is in use by another game"), std::string::npos)
        << second.output;
    EXPECT_FALSE(fs::exists(SaveDir() / "player.db")) << "refused before the save was touched";
}

TEST_F(CinemaExecutableTest, AnEmptySaveFolderIsRefused) {
    // The option is tried both before and after the command, since the line accepts it in either
    // place.
    for (const char* arguments : {"--save '' script -", "save check --save ''"}) {
        const Outcome outcome = RunCinema(arguments);
        EXPECT_EQ(outcome.code, 2) << arguments;
        EXPECT_NE(outcome.output.find("--save needs a folder, not an empty path"), std::string::npos) << outcome.output;
    }
}

TEST_F(CinemaExecutableTest, AFullDiskAtStartIsAnErrorAndTheSaveIsThereWhenSpaceIsBack) {
    ASSERT_EQ(Script("store set string 0 500\n").code, 0);
    // Taken after a successful run, so there is a real save whose bytes the failed start must
    // leave alone.
    const std::string saved = ReadFile(SaveDir() / "player.db");

    // bash counts this limit in units of 1024 bytes, so no file can be written past 16 KiB.
    // Ignoring XFSZ makes such a write fail with an error the program can report; otherwise the
    // signal would end the process before it could print anything.
    const Outcome full = RunCinema(SaveOption() + " script -", "trap '' XFSZ; ulimit -f 16; ");
    EXPECT_EQ(full.code, 2);
    EXPECT_NE(full.output.find("cannot open the save '" + (SaveDir() / "player.db").string() + "'"), std::string::npos)
        << full.output;
    EXPECT_EQ(ReadFile(SaveDir() / "player.db"), saved);
    // A save that cannot be opened for lack of space must not be set aside as a corrupt one.
    for (const fs::directory_entry& entry : fs::directory_iterator(SaveDir())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }
    const Outcome spaceAgain = Script("expect store 0 == 500\n");
    EXPECT_EQ(spaceAgain.code, 0) << spaceAgain.output;
}

TEST_F(CinemaExecutableTest, SaveCheckListsTheSaveAndItsBackupsAndRestorePutsOneBack) {
    // Launch 1 opens an empty save (no backup); each relaunch keeps one of what the save then holds.
    const Outcome played = Script(
        "store set string 0 500\n"
        "launch\n"
        "relaunch\n"
        "store set string 0 800\n"
        "relaunch\n");
    ASSERT_EQ(played.code, 0) << played.output;

    const Outcome check = RunCinema("save check " + SaveOption());
    EXPECT_EQ(check.code, 0) << check.output;
    // The number of keys, the end of each time and the end of each file name are left out of the
    // expected text. The file named 000002 is listed first, as backup 1, because the number in a
    // file name grows with age order while the listed number counts back from the newest.
    for (const std::string& expected : {"save: '" + (SaveDir() / "player.db").string() + "'\nstate: good\nkeys: ",
                                        std::string("\nbalance: 800\nbackups: 2\n  1  2026-01-01 10:00:"),
                                        std::string("  good  '" + (SaveDir() / "backups").string() + "/player-000002-"),
                                        std::string("\n  2  2026-01-01 10:00:")}) {
        EXPECT_NE(check.output.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n"
                                                                  << check.output;
    }

    const Outcome restored = RunCinema("save restore 2 " + SaveOption());
    EXPECT_EQ(restored.code, 0) << restored.output;
    EXPECT_NE(restored.output.find("restored backup 2 of 2026-01-01 10:00:"), std::string::npos) << restored.output;
    EXPECT_NE(restored.output.find("the save it replaced is now '" + (SaveDir() / "player.db.replaced-").string()),
              std::string::npos)
        << restored.output;
    // Backup 2 held 500, so this shows the restored data is what the save now holds, not just that
    // the command reported success.
    EXPECT_NE(RunCinema("save check " + SaveOption()).output.find("balance: 500\n"), std::string::npos);

    struct Refused {
        std::string arguments;
        std::string message;
    };
    // A number beyond the backups kept, no number at all, and zero, which is below the first
    // backup.
    for (const Refused& refused : {Refused{"save restore 9 " + SaveOption(), "there is no backup 9 in"},
                                   Refused{"save restore " + SaveOption(), "save restore needs N"},
                                   Refused{"save restore 0 " + SaveOption(), "a backup number N of 1 or more"}}) {
        const Outcome outcome = RunCinema(refused.arguments);
        EXPECT_EQ(outcome.code, 2) << refused.arguments;
        EXPECT_NE(outcome.output.find(refused.message), std::string::npos) << outcome.output;
    }
    // Taken only now, because the restores above need the folder free. Backup 1 exists, so the
    // lock is what refuses this one.
    const engine::SaveFolderLock game(SaveDir());
    const Outcome whilePlaying = RunCinema("save restore 1 " + SaveOption());
    EXPECT_EQ(whilePlaying.code, 2);
    EXPECT_NE(whilePlaying.output.find("is in use by another game"), std::string::npos) << whilePlaying.output;
}

TEST_F(CinemaExecutableTest, TheSaveToolsNameAFolderThatIsNotThereAndMakeNone) {
    std::ofstream(m_Dir / "file") << "x";
    struct Case {
        std::string command;
        fs::path folder;
        int code;
        std::string said;
    };
    const fs::path typo = m_Dir / "TYPO";
    // A restore that cannot be done exits with 2. A check exits with 0 for a folder that is merely
    // missing, as nothing is damaged, and with 1 for a path that cannot hold a save.
    const Case cases[] = {
        {"save restore 1", typo, 2, "cinema: there is no save folder '" + typo.string() + "'; nothing was restored\n"},
        {"save check", typo, 0, "state: missing (there is no folder '" + typo.string() + "')\nbackups: 0\n"},
        {"save restore 1", m_Dir / "file", 2, "the save folder '" + (m_Dir / "file").string() + "' is not a folder"},
        {"save check", m_Dir / "file", 1, "state: unusable"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCinema(c.command + " --save '" + c.folder.string() + "'");
        EXPECT_EQ(outcome.code, c.code) << c.command << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << c.command << ": " << outcome.output;
    }
    // Neither command may create the mistyped folder, or a later check would find an empty save
    // folder there and hide the typo.
    EXPECT_FALSE(fs::exists(typo));
    EXPECT_EQ(ReadFile(m_Dir / "file"), "x");
}

TEST_F(CinemaExecutableTest, BackupsThatAreNoFolderAreNamedWithTheReason) {
    ASSERT_EQ(Script("store set string 0 500\n").code, 0);
    // A plain file takes the name the backups folder needs, so the save itself stays good while
    // its backups cannot be read.
    std::ofstream(SaveDir() / "backups") << "not a folder";
    const std::string backups = "'" + (SaveDir() / "backups").string() + "'";

    const Outcome check = RunCinema("save check " + SaveOption());
    // The exit code covers the backups too: it is 1 although the state line says good.
    EXPECT_EQ(check.code, 1) << check.output;
    EXPECT_NE(check.output.find("state: good\n"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("\nbackups: cannot be read: " + backups + ": not a folder\n"), std::string::npos)
        << check.output;
    const Outcome restore = RunCinema("save restore 1 " + SaveOption());
    EXPECT_EQ(restore.code, 2) << restore.output;
    // The whole output is compared, so the reason has to be the only thing printed.
    EXPECT_EQ(restore.output, "cinema: cannot read the backups " + backups + ": not a folder\n");
}

TEST_F(CinemaExecutableTest, SaveCheckOfADamagedSaveSaysSoWithOneAndMovesNothing) {
    // One byte is enough for the file to exist but too little for a database, which separates
    // damaged from missing.
    std::ofstream(SaveDir() / "player.db") << "x";
    const Outcome check = RunCinema("save check " + SaveOption());
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.output.find("state: damaged (too short to be a database (1 bytes))"), std::string::npos)
        << check.output;
    // A check only reports: the damaged file keeps its name and its content.
    EXPECT_EQ(ReadFile(SaveDir() / "player.db"), "x");
}

}  // namespace
