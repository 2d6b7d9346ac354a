// The zone scripts of tests/data/zones/scripts run against their own small data folder (a probe zone
// kind, no venues), through the runner as `cinema --data tests/data/zones script FILE` runs them.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include "support/ScriptFixture.h"

namespace {

const std::filesystem::path kZoneData = std::filesystem::path(CINEMA_TEST_DIR) / "data" / "zones";

class ZoneScriptCommandsTest : public testsupport::ScriptFixture {
protected:
    // Both overloads are declared again because a `Run` in this class hides every `Run` of the
    // fixture. Each one passes the probe folder on, so no test here can play on the fixture's
    // default data by leaving it out.
    int Run(std::istream& script) { return ScriptFixture::Run(script, kZoneData); }
    int Run(const std::string& script) { return ScriptFixture::Run(script, kZoneData); }
};

TEST_F(ZoneScriptCommandsTest, EveryZoneScriptPassesAndRefusedPurchasesSayWhy) {
    struct Case {
        const char* file;
        const char* output;
    };
    // Only the buying script prints, one reason for each refused purchase. The others must print
    // nothing, so their result lies in the exit code.
    for (const Case c : {Case{"zones_buy.txt", "unaffordable\nmaxed\nlocked\n"}, Case{"zones_restore.txt", ""},
                         Case{"zones_unlock.txt", ""}, Case{"panels_touch.txt", ""}}) {
        SCOPED_TRACE(c.file);
        // The save folder is shared by the whole test, so levels bought by one script would
        // otherwise be there when the next one starts.
        std::filesystem::remove_all(SaveDir());
        std::ifstream script(kZoneData / "scripts" / c.file);
        // Stops at a script file that does not open, before the runner is handed a failed stream.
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
    for (const Case c :
         {Case{"tap Probe 0\n", "line 1: there are no zones before launch\n"},
          Case{"launch\ntap Probe 7\n", "line 2: there is no zone Probe 7\n"},
          Case{"launch\nbuy Probe 0 Probe_Nothing\n", "line 2: zone Probe_0 has no track Probe_Nothing\n"},
          Case{"launch\nprint zone Probe 0 open\n", "line 2: usage: zone ZONETAG ID unlocked\n"},
          Case{"launch\nprint level Probe 0\n", "line 2: usage: level ZONETAG ID TRACKTAG\n"}}) {
        // Each bad line gets a new save as well, so its message cannot depend on the case before
        // it.
        std::filesystem::remove_all(SaveDir());
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_EQ(output, c.message);
    }
}

}  // namespace
