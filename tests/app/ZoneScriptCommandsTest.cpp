// The zone scripts of tests/data/zones/scripts run against their own small data folder (a probe zone
// kind, no venues), through the runner as `cinema --data tests/data/zones script FILE` runs them.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace {

const std::filesystem::path kZoneData = std::filesystem::path(CINEMA_TEST_DIR) / "data" / "zones";

class ZoneScriptCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SaveDir = std::filesystem::temp_directory_path() /
                    ("cinema-zone-scripts-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_SaveDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(m_SaveDir);
        engine::Application::Reset();
        engine::Time::Reset();
    }

    // Runs a script on the zone data; what it printed (the runner's and the refusals of `buy`, both on
    // the standard output, as in the executable) is in `output`.
    int Run(std::istream& script) {
        std::ostringstream out;
        std::streambuf* const standard = std::cout.rdbuf(out.rdbuf());
        int code;
        {
            app::ScenarioRunner runner({kZoneData, m_SaveDir}, std::cout);
            code = runner.Run(script);
        }
        std::cout.rdbuf(standard);
        output = out.str();
        engine::Application::Reset();
        return code;
    }
    int Run(const std::string& script) {
        std::istringstream input(script);
        return Run(input);
    }

    std::string output;
    std::filesystem::path m_SaveDir;
};

TEST_F(ZoneScriptCommandsTest, EveryZoneScriptPassesAndRefusedPurchasesSayWhy) {
    struct Case {
        const char* file;
        const char* output;
    };
    for (const Case c : {Case{"zones_buy.txt", "unaffordable\nmaxed\nlocked\n"}, Case{"zones_restore.txt", ""},
                         Case{"zones_unlock.txt", ""}}) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(m_SaveDir);
        std::ifstream script(kZoneData / "scripts" / c.file);
        ASSERT_TRUE(script);
        EXPECT_EQ(Run(script), 0) << output;
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(ZoneScriptCommandsTest, BadZoneLinesNameWhatIsWrong) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c : {Case{"tap Probe 0\n", "line 1: there are no zones before launch\n"},
                         Case{"launch\ntap Probe 7\n", "line 2: there is no zone Probe 7\n"},
                         Case{"launch\nbuy Probe 0 Probe_Nothing\n", "line 2: zone Probe_0 has no track Probe_Nothing\n"},
                         Case{"launch\nprint zone Probe 0 open\n", "line 2: usage: zone ZONETAG ID unlocked\n"},
                         Case{"launch\nprint level Probe 0\n", "line 2: usage: level ZONETAG ID TRACKTAG\n"}}) {
        std::filesystem::remove_all(m_SaveDir);
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_EQ(output, c.message);
    }
}

}  // namespace
