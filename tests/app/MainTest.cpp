// What `cinema` answers as a program: its exit code and what it prints where, run as a player or a
// build script would run it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "game/core/GameVersion.h"
#include "support/TempFolder.h"

namespace {

struct Answer {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class MainTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = testsupport::MakeTempFolder("cinema-main-test"); }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // `arguments` are the test's own words, written as a shell would read them. In the sanitizer build
    // the child runs without the leak check: the GL driver's one-time allocations would fail it, and the
    // slow unwinding its suppressions need makes the driver's start take minutes. The in-process tests
    // check our own code for leaks.
    Answer Run(const std::string& arguments) {
        const std::filesystem::path out = m_Dir / "out.txt";
        const std::filesystem::path err = m_Dir / "err.txt";
        const std::string command = "env -u LSAN_OPTIONS ASAN_OPTIONS=detect_leaks=0 " +
                                    std::string(CINEMA_EXECUTABLE) + " --data " + CINEMA_DATA_DIR + " --save " +
                                    (m_Dir / "save").string() + " " + arguments + " >" + out.string() + " 2>" +
                                    err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        Answer answer;
        answer.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        answer.out = Read(out);
        answer.err = Read(err);
        return answer;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_Dir;
};

TEST_F(MainTest, HelpAndVersionAnswerOnStandardOutputAndSucceed) {
    const Answer help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("usage: cinema")) << help.out;
    EXPECT_NE(help.out.find("script FILE|-"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Answer version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, app::CommandLine::VersionText() + "\n");
    // Built from git, it names the commit too.
    const std::string number = "cinema [0-9]+\\.[0-9]+\\.[0-9]+";
    const std::string commit = game::c_GameCommit.empty() ? "" : " \\(commit [0-9a-f]{12,}(-dirty)?\\)";
    EXPECT_TRUE(std::regex_match(version.out, std::regex(number + commit + "\n"))) << version.out;

    const Answer unknown = Run("--fly");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_TRUE(unknown.err.starts_with("cinema: unknown option --fly\nusage: cinema")) << unknown.err;
}

TEST_F(MainTest, EveryCommandAnswersHelpOnStandardOutputAndABadValueWithItsReason) {
    for (const char* command : {"script", "sim", "format", "curve", "save", "save check", "save restore"}) {
        const Answer help = Run(std::string(command) + " --help");
        EXPECT_EQ(help.exitCode, 0) << command << ": " << help.err;
        EXPECT_TRUE(help.out.starts_with("usage: cinema")) << help.out;
        EXPECT_NE(help.out.find(command), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");
    }
    const Answer twice = Run("sim --minutes 1 --minutes 2");
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_EQ(twice.out, "");
    EXPECT_TRUE(twice.err.starts_with("cinema: --minutes is given twice\nusage: cinema [--save DIR] [--data DIR] sim"))
        << twice.err;
}

TEST_F(MainTest, AScriptThatIsAFolderIsAnError) {
    const Answer answer = Run("script " + m_Dir.string());
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.err, "cinema: the script " + m_Dir.string() + " is a folder, not a file\n");
}

TEST_F(MainTest, AScreenshotThatCannotBeWrittenWholeFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this machine has no /dev/full";
    const Answer answer = Run("--screenshot /dev/full --frames 1");
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_NE(answer.err.find("cinema: the screenshot /dev/full was not written"), std::string::npos) << answer.err;
    EXPECT_EQ(answer.err.find("Screenshot: /dev/full ("), std::string::npos) << "it never says it was written";
}

}  // namespace
