// Runs scenario scripts through the real runner, on a data folder, with a folder of the test's own
// (its save in "save/"), and leaves the engine's global state as it found it.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Time.h"
#include "game/startup/GameServices.h"
#include "support/TempFolder.h"

namespace testsupport {

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = MakeTempFolder("cinema-script-test");
        std::filesystem::create_directories(SaveDir());
    }
    void TearDown() override {
        std::filesystem::remove_all(m_Dir);
        game::ResetGameServices();
        engine::DeviceInfo::SetLocale("");
    }

    std::filesystem::path SaveDir() const { return m_Dir / "save"; }

    // Runs a script and gives its exit code. What it printed is in `output`.
    int Run(std::istream& script, const std::filesystem::path& dataDir = CINEMA_DATA_DIR) {
        std::ostringstream out;
        int code;
        {
            app::ScenarioRunner runner({dataDir, SaveDir()}, out);
            code = runner.Run(script);
        }
        output = out.str();
        game::ResetGameServices();
        return code;
    }
    int Run(const std::string& script, const std::filesystem::path& dataDir = CINEMA_DATA_DIR) {
        std::istringstream input(script);
        return Run(input, dataDir);
    }

    std::string output;
    std::filesystem::path m_Dir;
};

}  // namespace testsupport
