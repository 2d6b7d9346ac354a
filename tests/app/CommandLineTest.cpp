// The one command line of `cinema`: each mode with what it reads, the one-line reason for every kind
// of bad line, and --help for every command. The tools' own options are tested beside the tools.
#include "app/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CommandLineWords.h"

namespace {

using Mode = app::CommandLine::Mode;
using testsupport::ParseLine;
using testsupport::RefusalOf;

// Checks the mode for each form of the line first, then the values, with options placed before,
// after and inside a command.
TEST(CommandLineTest, ReadsEachModeAndWhatItsLineSays) {
    struct Case {
        std::vector<std::string> words;
        Mode mode;
    };
    // An empty line and a line of options alone both mean the window; any other mode has to be
    // named by a command word. `save` needs its second word to tell a check from a restore.
    for (const Case& c :
         {Case{{}, Mode::Window}, Case{{"--frames", "5"}, Mode::Window}, Case{{"script", "-"}, Mode::Script},
          Case{{"sim", "--minutes", "1"}, Mode::Sim}, Case{{"format", "1"}, Mode::Format},
          Case{{"curve", "a.json"}, Mode::Curve}, Case{{"save", "check"}, Mode::SaveCheck},
          Case{{"save", "restore", "2"}, Mode::SaveRestore}}) {
        EXPECT_EQ(ParseLine(c.words).mode, c.mode) << testing::PrintToString(c.words);
    }

    const app::CommandLine window = ParseLine({"--save", "/tmp/s", "--data", "d", "--frames", "5", "--sound", "off",
                                               "--music", "on", "--audio-out", "x.wav", "--screenshot", "x.png"});
    EXPECT_EQ(window.saveDir, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(window.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(window.frames, 5);
    // Sound and music are given opposite values, so a parser that mixed up the two would fail
    // here.
    EXPECT_EQ(window.sound, false);
    EXPECT_EQ(window.music, true);
    EXPECT_EQ(window.audioOut, "x.wav");
    EXPECT_EQ(window.screenshot, "x.png");
    // -1 lies outside what --frames accepts, so no limit cannot be confused with an explicit
    // --frames 0.
    EXPECT_EQ(ParseLine({}).frames, -1) << "no limit unless told";

    // The line's own options may follow the command they go with, as the tools' own options do.
    const app::CommandLine script = ParseLine({"script", "play.txt", "--save", "s", "--sound", "on"});
    EXPECT_EQ(script.scriptFile, "play.txt");
    EXPECT_EQ(script.saveDir, std::filesystem::path("s"));
    EXPECT_EQ(script.sound, true);
    // The number stands after an option and its value: `s` has to be taken by --save, leaving 3 as
    // the word the restore reads.
    const app::CommandLine restore = ParseLine({"save", "restore", "--save", "s", "3"});
    EXPECT_EQ(restore.backupNumber, 3);
    EXPECT_EQ(restore.saveDir, std::filesystem::path("s"));
}

// Each line breaks one rule, and its reason is compared as a whole, so a change of wording in the
// parser has to be made here too.
TEST(CommandLineTest, ABadLineIsRefusedWithOneReason) {
    struct Case {
        std::vector<std::string> words;
        std::string reason;
    };
    // Some neighbours differ on purpose. An empty word after --save is a value, refused as an
    // empty path, while `--frames=` counts as having no value. Repeats are counted over the whole
    // line, before and after the command, and even equal values are refused: three times `--save
    // a` reports 3 times. --screenshot needs at least one frame, so --frames 0, valid by itself,
    // is refused beside it.
    const Case cases[] = {
        // Values
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more, not '-1'"},
        {{"--frames", "0x10"}, "--frames needs a whole number of 0 or more, not '0x10'"},
        {{"--sound", "loud"}, "--sound needs on or off, not 'loud'"},
        {{"--save", "", "script", "-"}, "--save needs a folder, not an empty path"},
        {{"save", "check", "--save", ""}, "--save needs a folder, not an empty path"},
        {{"--audio-out", "", "script", "-"}, "--audio-out needs a file, not an empty path"},
        {{"save", "restore", "0"}, "save restore needs a backup number N of 1 or more, not '0'"},
        {{"save", "restore", "two"}, "save restore needs a backup number N of 1 or more, not 'two'"},
        {{"--frames"}, "--frames needs a value"},
        {{"script", "-", "--audio-out"}, "--audio-out needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"sim", "--minutes", "1", "--prestige=no"}, "--prestige takes no value"},
        // Repeats, wherever the two stand
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--save", "a", "save", "check", "--save", "b"}, "--save is given twice"},
        {{"--save", "a", "--save", "a", "--save", "a"}, "--save is given 3 times"},
        {{"script", "-", "--data", "a", "--data", "b"}, "--data is given twice"},
        // Options with a mode that would ignore them
        {{"--audio-out", "x.wav", "format", "1"}, "--audio-out goes with the window or script, not format"},
        {{"script", "-", "--frames", "9"}, "--frames goes with the window, not script"},
        {{"--data", "d", "save", "check"}, "--data goes with the window, script or sim, not save check"},
        {{"--screenshot", "x.png"}, "--screenshot needs --frames N of 1 or more"},
        {{"--screenshot", "x.png", "--frames", "0"}, "--screenshot needs --frames N of 1 or more"},
        // Words nobody reads, and words missing
        {{"--speed"}, "unknown option --speed"},
        {{"fly"}, "unknown command fly"},
        {{"script"}, "script needs FILE|-"},
        {{"script", "a.txt", "b.txt"}, "script takes one FILE|-, not also 'b.txt'"},
        {{"save"}, "save needs check or restore"},
        {{"save", "check", "now"}, "save check does not know 'now'"},
        {{"save", "restore"}, "save restore needs N"},
        {{"save", "restore", "1", "2"}, "save restore takes one N, not also '2'"},
    };
    for (const Case& c : cases) {
        const std::string reason = RefusalOf(c.words);
        EXPECT_EQ(reason, c.reason) << testing::PrintToString(c.words);
        // The reason has to stay on one line; the usage text, which may take several, travels
        // separately in the error.
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
}

// Uses a repeated option of sim to reach the error object itself, which the table of reasons above
// does not look at.
TEST(CommandLineTest, ARefusalCarriesTheUsageOfItsCommand) {
    try {
        ParseLine({"sim", "--minutes", "1", "--minutes", "2"});
        // Reached only when nothing was thrown; without it the test would pass on a parser that
        // accepts the repeat.
        ADD_FAILURE() << "a repeated --minutes was read";
    } catch (const app::UsageError& error) {
        // Only the start is compared, so options added later to the end of the sim form do not
        // break the test.
        EXPECT_TRUE(error.Usage().starts_with("usage: cinema [--save DIR] [--data DIR] sim [--minutes M]"))
            << error.Usage();
        // The script command stands for the other forms: its name would appear if the usage of the
        // whole program had been attached.
        EXPECT_EQ(error.Usage().find("script"), std::string::npos) << "only the command's own form";
    }
}

// Help and version come back as text in `reply` instead of being printed by the parser, so they
// can be checked here without running the program.
TEST(CommandLineTest, EveryCommandAnswersHelpWithItsUsageAndOptions) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> shown;  // what its help must name
    };
    // Help is narrowed by the words before it: alone it names several commands, after `save` it
    // gives both save forms, and after `save check` that one form. It also answers after other
    // options, as in `sim --minutes 5 -h`. The line break after `save check` shows that the form
    // ends there.
    const Case cases[] = {
        {{"--help"}, {"usage: cinema [--save DIR]", "script FILE|-", "save restore N", "--version"}},
        {{"-h"}, {"usage: cinema [--save DIR]"}},
        {{"script", "--help"}, {"usage: cinema [--save DIR] [--data DIR] [--lang CODE]", "script FILE|-", "--sound"}},
        {{"sim", "--help"},
         {"usage: cinema [--save DIR] [--data DIR] sim [--minutes M]", "--strategy cheapest|greedy|none"}},
        {{"sim", "--minutes", "5", "-h"}, {"usage: cinema [--save DIR] [--data DIR] sim"}},
        {{"format", "--help"}, {"usage: cinema format X"}},
        {{"curve", "--help"}, {"usage: cinema curve FILE [--from A] [--to B]"}},
        {{"save", "--help"}, {"usage: cinema [--save DIR] save check\n       cinema [--save DIR] save restore N"}},
        {{"save", "check", "--help"}, {"usage: cinema [--save DIR] save check\n"}},
        {{"save", "restore", "--help"}, {"usage: cinema [--save DIR] save restore N\n", "1 is the newest"}},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = ParseLine(c.words);
        // Asserted rather than expected, because the loop below reads through `reply` and an empty
        // one must stop the test first.
        ASSERT_TRUE(line.reply) << testing::PrintToString(c.words);
        for (const std::string& shown : c.shown) {
            EXPECT_NE(line.reply->find(shown), std::string::npos) << shown << " in:\n" << *line.reply;
        }
    }
    // The version text is compared whole, and a command word before --version must not change it.
    EXPECT_EQ(ParseLine({"--version"}).reply, app::CommandLine::VersionText());
    EXPECT_EQ(ParseLine({"sim", "--version"}).reply, app::CommandLine::VersionText());
}

}  // namespace
