// What the runner shows of the save's faults: a save moved aside at its start, and writes that fail.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/script/ScenarioRunner.h"
#include "support/FaultInjection.h"
#include "support/ScriptFixture.h"

namespace {

class ScenarioRunnerSaveTest : public testsupport::ScriptFixture {
protected:
    // Runs the script in a child whose writes fail once the save is open, as on a disk that filled
    // up or a save made read-only: the runner's exit code, or 100 when its output lacks `expected`.
    int RunWithWritesFailing(const std::string& script, const std::string& expected) {
        return testsupport::ExitCodeInChild([&] {
            std::ostringstream out;
            int code = 0;
            {
                app::ScenarioRunner runner({CINEMA_DATA_DIR, SaveDir()}, out);
                testsupport::LimitFileSize(1);
                std::istringstream input(script);
                code = runner.Run(input);
            }
            return out.str().find(expected) == std::string::npos ? 100 : code;
        });
    }

    std::string SaveFile() const { return (SaveDir() / "player.db").string(); }
};

TEST_F(ScenarioRunnerSaveTest, ASaveMovedAsideAtTheStartIsInTheLog) {
    std::ofstream(SaveDir() / "player.db") << "x";
    EXPECT_EQ(Run("expect log \"moved it to\" == 1\n"
                  "launch\n"
                  "expect log \"moved it to\" == 1\n"
                  "relaunch\n"
                  "expect log \"moved it to\" == 0\n"),
              0)
        << output;
}

TEST_F(ScenarioRunnerSaveTest, AFlushTheScriptAsksForThatFailsStopsItWithTwo) {
    EXPECT_EQ(RunWithWritesFailing("store set int coins 5\n", "line 1: store: cannot save to '" + SaveFile() + "'"), 2);
}

TEST_F(ScenarioRunnerSaveTest, ProgressNotSavedIsLoggedWhileItRunsAndEndsTheScriptWithThree) {
    EXPECT_EQ(RunWithWritesFailing("launch\n"
                                   "currency add 100\n"
                                   "frames 30\n"
                                   "expect log \"progress is not being saved\" == 1\n",
                                   "end: the last changes could not be saved: cannot save to '" + SaveFile() + "'"),
              3);
}

}  // namespace
