/*
 * Runs short scripts through the shared script fixture and compares the exit code and the exact
 * printed text, covering number formatting, the language chosen before launch and the translations
 * after it. A script that passes returns 0, and a line that cannot be carried out returns 2 with
 * its line number. The last test skips the scripts and boots the game directly on a damaged copy
 * of the data.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "app/script/ScenarioRunner.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"

#include "support/ScriptFixture.h"

namespace {

class MoneyFormatScriptCommandsTest : public testsupport::ScriptFixture {};

TEST_F(MoneyFormatScriptCommandsTest, TranslatesInTheLanguageAskedBeforeLaunch) {
    EXPECT_EQ(Run("lang fr_FR\n"
                  "print format 1234567\n"
                  "launch\n"
                  "print lang\n"
                  "print translate Upgrade_Full\n"
                  "print translate Room_Name_01\n"
                  "expect translate NO_SUCH_KEY == \"\"\n"
                  "expect log \"Key NO_SUCH_KEY NOT founded\" == 1\n"),
              0)
        << output;
    // Only the print lines show up here; an expect that holds prints nothing.
    EXPECT_EQ(output, "1.23M\nFR\nMAX\nSalle 1\n");
}

TEST_F(MoneyFormatScriptCommandsTest, AScriptsLanguageEndsWithItsRunner) {
    engine::DeviceInfo::SetLocale("it");
    EXPECT_EQ(Run("lang fr\nlaunch\nprint lang\n"), 0) << output;
    EXPECT_EQ(engine::DeviceInfo::GetLocale(), "it");
    // Italian has no dictionary: English, as on such a phone.
    EXPECT_EQ(Run("launch\nprint lang\n"), 0) << output;
    // Just this run's text: each Run replaces the output of the one before.
    EXPECT_EQ(output, "EN\n");
}

TEST_F(MoneyFormatScriptCommandsTest, BadLinesNameThemselves) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"launch\nlang FR\n", "line 2: lang: the language is chosen at launch; give it before launch\n"},
        {"lang 42\n", "line 1: lang needs a language code such as FR or ZH-TW, not '42'\n"},
        {"print translate Upgrade_Full\n", "line 1: translate: the game is not launched yet\n"},
        {"print format lots\n", "line 1: the number to format must be a number, not 'lots'\n"},
        {"print format\n", "line 1: usage: format X\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_EQ(output, c.message);
    }
}

// The game never starts half-loaded: a broken pool stops the boot with the file and the value.
TEST_F(MoneyFormatScriptCommandsTest, ABrokenPoolStopsTheBootNamingTheFileAndThePath) {
    const std::filesystem::path dataDir = m_Dir / "data";
    // A full copy keeps the real data untouched and leaves the file overwritten next as the only
    // difference.
    std::filesystem::copy(CINEMA_DATA_DIR, dataDir, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // boot reads it.
    std::ofstream(dataDir / "localization.json") << R"({"languages": [{"code": "EN", "included": 1}]})";
    try {
        app::GameBoot boot({dataDir, SaveDir()});
        ADD_FAILURE() << "the boot went on";
    } catch (const engine::DataError& error) {
        EXPECT_EQ(error.GetFile(), (dataDir / "localization.json").generic_string());
        // The path counts from 0: the first language's "included", which holds 1 here.
        EXPECT_EQ(error.GetWhere(), "/languages/0/included");
    }
}

}  // namespace
