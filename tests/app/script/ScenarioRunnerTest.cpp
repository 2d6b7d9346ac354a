/*
 * Feeds short scripts to the scenario runner and checks the exit code together with the text it
 * wrote. A script that finishes gives 0, a failed expectation 1, and a refused line, an unreadable
 * script or an unwritable sound file 2. The cases mostly go through the fixture's Run, which
 * replaces output each time; the help and sound cases also build a runner themselves, and the word
 * splitter is tested without one. Error cases compare the whole output, so a stray line from a
 * later command fails them too.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ios>
#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>

#include "app/script/ScenarioRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include "support/ScriptFixture.h"

namespace {

class ScenarioRunnerTest : public testsupport::ScriptFixture {};

TEST_F(ScenarioRunnerTest, PrintsQueriesAndPassesKeptExpectations) {
    EXPECT_EQ(Run("# a comment\n"
                  "store set float TOTAL_TIME 0.1\n"
                  "print store TOTAL_TIME\n"
                  "store set int DID_TUTO 1\n"
                  "launch\n"
                  "expect event TUTO_END == 1\n"
                  "advance 1\n"
                  "expect time >= 1\n"
                  "print time\n"),
              0)
        << output;
    // The value is stored as a float, and 0.1f widened to double is about 0.10000000149, so the
    // query has to print the short form.
    EXPECT_EQ(output, "0.1\n1\n");
}

TEST_F(ScenarioRunnerTest, AFailedExpectationNamesItsLineAndEndsWithOne) {
    EXPECT_EQ(Run("store set int DID_TUTO 1\nlaunch\n\nexpect event TUTO_END == 2\nprint time\n"), 1);
    EXPECT_EQ(output, "line 4: expected event TUTO_END == 2, got 1\n");
}

TEST_F(ScenarioRunnerTest, ABadLineNamesItselfAndEndsWithTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c :
         {Case{"jump 3\n", "line 1: unknown verb 'jump'\n"},
          Case{"frames many\n", "line 1: the frame count must be a number, not 'many'\n"},
          Case{"print weather\n", "line 1: unknown query 'weather'\n"},
          Case{"store set text k v\n", "line 1: store set needs int, float, double or string, not 'text'\n"},
          Case{"print store \"open\n", "line 1: a quote is not closed\n"},
          Case{"launch\nlaunch\n", "line 2: launch: the game is already running\n"},
          Case{"expect time ~ 3\n", "line 1: unknown comparison '~' (use == != < <= > >=)\n"}}) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_EQ(output, c.message);
    }
}

TEST_F(ScenarioRunnerTest, AnErrorQuotesAtMostTheFirst200BytesOfAWordOfItsLine) {
    const std::string huge(10'000'000, 'x');
    const std::string quoted = std::string(200, 'x') + "... (10000000 bytes)";
    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    // Only the quoted word is shortened, not the handling of the line: the long store key is still
    // looked up and found absent. In the last case the quotes join the long text, a space and y
    // into one word, hence 10000002 bytes.
    const Case cases[] = {
        {huge + "\n", 2, "line 1: unknown verb '" + quoted + "'\n"},
        {"frames " + huge + "\n", 2, "line 1: the frame count must be a number, not '" + quoted + "'\n"},
        {"print store \"" + huge + "\"\n", 0, "absent\n"},
        {"expect store k == \"" + huge + " y\"\n", 1,
         "line 1: expected store k == " + std::string(200, 'x') + "... (10000002 bytes), got absent\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), c.code) << c.script.substr(0, 40);
        EXPECT_EQ(output, c.message);
    }
}

TEST_F(ScenarioRunnerTest, EveryCountIsBoundedAndAnUnboundedOneIsRefusedBeforeItRuns) {
    struct Case {
        const char* script;
        const char* message;
    };
    // 1e19 does not fit a signed 64-bit integer, and 3000000000 does not fit a signed 32-bit one
    // while 2000000000 does, so the range has to be checked before the number is converted. 2.5 is
    // in range but not whole. For advance the limit applies to the frames the seconds would take,
    // not to the seconds.
    for (const Case c :
         {Case{"frames 1e19\n", "line 1: the frame count must be a whole number from 0 to 10000000, not '1e19'\n"},
          Case{"frames 1e12\n", "line 1: the frame count must be a whole number from 0 to 10000000, not '1e12'\n"},
          Case{"frames 2.5\n", "line 1: the frame count must be a whole number from 0 to 10000000, not '2.5'\n"},
          Case{"advance 1e9\n", "line 1: advance: 1e9 s of game time take more than 10000000 frames\n"},
          Case{"seed 1e19\n", "line 1: the seed must be a whole number from 0 to 4294967295, not '1e19'\n"},
          Case{"launch\npointer drag 0 0 9 9 3000000000\n",
               "line 2: FRAMES must be a whole number from 0 to 3600, not '3000000000'\n"},
          Case{"launch\npointer drag 0 0 9 9 2000000000\n",
               "line 2: FRAMES must be a whole number from 0 to 3600, not '2000000000'\n"},
          Case{"clock advance -1e19\n",
               "line 1: the seconds must be from -3155760000 to 3155760000 (a hundred years), not '-1e19'\n"},
          Case{"background -1\n", "line 1: the seconds must be from 0 to 3155760000 (a hundred years), not '-1'\n"}}) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_EQ(output, c.message);
    }
}

// Reads two lines, then fails as a disk or a closed pipe would.
class FailingScript : public std::streambuf {
public:
    // The readable area is the 16 characters of the two lines without the terminating zero, so
    // underflow is first called once both lines are consumed.
    FailingScript() { setg(m_Text, m_Text, m_Text + sizeof m_Text - 1); }

protected:
    // The stream's read functions catch this exception and set badbit, whereas a normal end sets
    // only eofbit. The runner must tell the two apart, or a truncated script would pass as
    // finished.
    int_type underflow() override { throw std::ios_base::failure("device error"); }

private:
    char m_Text[17] = "seed 1\nframes 1\n";
};

TEST_F(ScenarioRunnerTest, AScriptThatCannotBeReadToItsEndEndsWithTwo) {
    FailingScript failing;
    std::istream broken(&failing);
    EXPECT_EQ(Run(broken), 2);
    EXPECT_EQ(output, "the script could not be read after line 2\n");

    std::ifstream folder(m_Dir);  // opens, then fails at the first read
    EXPECT_EQ(Run(folder), 2);
    EXPECT_EQ(output, "the script could not be read after line 0\n");
}

TEST_F(ScenarioRunnerTest, HelpListsEveryVerbAndQueryWithItsUsage) {
    ASSERT_EQ(Run("help\n"), 0);
    const std::string help = output;
    // The heading splits the text, so a verb listed only among the queries, or the reverse, does
    // not count as documented.
    const size_t queriesAt = help.find("\nqueries");
    ASSERT_NE(queriesAt, std::string::npos) << help;

    std::ostringstream ignored;
    const app::ScenarioRunner runner({CINEMA_DATA_DIR, SaveDir()}, ignored);
    // Looks for name in the part of the help between from and to. A search that finds nothing
    // returns npos, which is never below to, so the loop ends.
    const auto listsIn = [&](const std::string& name, size_t from, size_t to) {
        // A usage line starts with its command's name and says what it does after a colon.
        for (size_t at = help.find("\n  " + name, from); at < to; at = help.find("\n  " + name, at + 1)) {
            // The newline and two spaces take 3 characters. Checking the character after the name
            // keeps a longer command that begins with the same letters from matching.
            const char next = help[at + 3 + name.size()];
            if ((next == ' ' || next == ':') && help.find(':', at) < help.find('\n', at + 1)) return true;
        }
        return false;
    };
    const std::vector<std::string> verbs = runner.GetCommands().GetVerbNames();
    const std::vector<std::string> queries = runner.GetCommands().GetQueryNames();
    // Without these minimums an empty list would let the loops below pass without checking a
    // single name.
    EXPECT_GE(verbs.size(), 20u);
    EXPECT_GE(queries.size(), 15u);
    for (const std::string& verb : verbs) EXPECT_TRUE(listsIn(verb, 0, queriesAt)) << verb << " in\n" << help;
    for (const std::string& query : queries)
        EXPECT_TRUE(listsIn(query, queriesAt, std::string::npos)) << query << " in\n" << help;
    const auto lines = static_cast<size_t>(std::count(help.begin(), help.end(), '\n'));
    EXPECT_EQ(lines, verbs.size() + queries.size() + 2) << "one line per command and two headings";
}

TEST_F(ScenarioRunnerTest, NumbersCompareAsNumbersWithinAMillionth) {
    // 2.5 and 2.5000001 differ by 1e-7 and count as equal, while 2.6 is 0.1 away and does not.
    // Compared as text, 2.5 would come after 10, so the second expectation proves a numeric
    // comparison; abc is no number and is matched as text.
    EXPECT_EQ(Run("store set float f 2.5\n"
                  "expect store f == 2.5000001\n"
                  "expect store f < 10\n"
                  "expect store f != 2.6\n"
                  "store set string s abc\n"
                  "expect store s == abc\n"),
              0)
        << output;
}

TEST(ScriptLineTest, QuotesKeepSpacesInsideOneWord) {
    EXPECT_EQ(app::SplitScriptLine("store set string \"STATE : M1\" \" 100\""),
              (std::vector<std::string>{"store", "set", "string", "STATE : M1", " 100"}));
    EXPECT_EQ(app::SplitScriptLine("  frames\t3 "), (std::vector<std::string>{"frames", "3"}));
    // An empty pair of quotes still makes a word, so a command can be given an empty argument.
    EXPECT_EQ(app::SplitScriptLine("print store \"\""), (std::vector<std::string>{"print", "store", ""}));
}

}  // namespace

namespace {

TEST_F(ScenarioRunnerTest, AudioOutWritesWhatTheScriptPlayedAsAWav) {
    const std::filesystem::path wav = m_Dir / "play.wav";
    std::ostringstream out;
    // Past the tutorial, which would pause the game and silence the coin.
    std::istringstream script(
        "store set int DID_TUTO 1\nlaunch\nframes 60\ncurrency add-at 10 0\nframes 59\nexpect sounds count coin == "
        "1\n");
    int code;
    {
        // The inner scope destroys this runner before its WAV is read back and before the second
        // runner opens the same save folder.
        app::ScenarioRunner runner({CINEMA_DATA_DIR, SaveDir()}, out, wav);
        code = runner.Run(script);
    }
    ASSERT_EQ(code, 0) << out.str();
    const engine::SoundClip mix = engine::SoundClip::ReadWav(wav, "play");
    EXPECT_EQ(mix.sampleRate, engine::RecordingAudioDevice::c_CaptureRate);
    // The launch's frames and the two seconds asked for, with the music fading in under the coin.
    EXPECT_GE(mix.DurationSeconds(), 2.0);
    EXPECT_LT(mix.DurationSeconds(), 2.5);
    float loudest = 0.0f;
    // Samples swing both ways around zero, so the peak is taken from absolute values. Above 0.05
    // the recording is not silence, and up to 1.0 the mix stays within full scale.
    for (const float sample : mix.samples) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_GT(loudest, 0.05f);
    EXPECT_LE(loudest, 1.0f);

    std::istringstream again("launch\n");
    // The parent folders do not exist, so the file cannot be created. The script itself is valid,
    // which leaves the sound file as the only reason for the 2.
    app::ScenarioRunner runner({CINEMA_DATA_DIR, SaveDir()}, out, m_Dir / "no" / "such" / "play.wav");
    EXPECT_EQ(runner.Run(again), 2) << "a sound file that cannot be written is no success";
}

}  // namespace
