// The zone panels, the balance and the offline popup as a finger meets them, on the probe zones of
// tests/data/zones (nothing there earns while the game runs, so the balance moves only by what the
// script does). Probe 0's panel: on top "Probe_Price" (costs 10 + 5 L, steps at levels 2, 4 and 6),
// left "Probe_Speed" (20 a level, at most level 2), right "Probe_Slot" (30 + 10 L).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/ScriptFixture.h"

namespace {

const std::filesystem::path kZoneData = std::filesystem::path(CINEMA_TEST_DIR) / "data" / "zones";

// Launched, with the balance given and probe 0's panel open.
std::string OpenProbe(const std::string& balance, const std::string& before = "") {
    return before + "launch\nframes 20\ncurrency add " + balance +
           "\npointer tap 150 480\nexpect panel == \"Probe 0\"\n";
}

// The save keeps the departure to the second: leaving on a whole second makes the absence exact.
constexpr const char* kWholeSecond = "clock set \"2026-01-01 11:00:00\"\n";

class InterfaceScriptCommandsTest : public testsupport::ScriptFixture {
protected:
    int Run(const std::string& script) { return ScriptFixture::Run(script, kZoneData); }
};

TEST_F(InterfaceScriptCommandsTest, HoldingBuysAtOnceAfterSixTenthsThenFasterUntilTheMoneyRunsOut) {
    // 45 buys exactly three levels: 10, 15 and 20. A frame is 1/60 s.
    EXPECT_EQ(Run(OpenProbe("45") + "ui press Top/Buy\n"
                                    "expect level Probe 0 Probe_Price == 1\n"
                                    "expect ui Top/Buy scale < 1\n"
                                    "frames 34\n"  // 0.583 s
                                    "expect level Probe 0 Probe_Price == 1\n"
                                    "frames 1\n"  // 0.6 s
                                    "expect level Probe 0 Probe_Price == 2\n"
                                    "frames 5\n"  // 0.683 s
                                    "expect level Probe 0 Probe_Price == 2\n"
                                    "frames 1\n"  // 0.7 s: the 0.095 s interval has passed
                                    "expect level Probe 0 Probe_Price == 3\n"
                                    "expect balance == 0\n"
                                    "expect ui Top/Buy alpha == 0.5\n"
                                    "expect ui Top/Buy interactable == false\n"
                                    "frames 60\n"
                                    "ui release Top/Buy\n"
                                    "expect level Probe 0 Probe_Price == 3\n"
                                    "expect ui Top/Buy scale == 1\n"
                                    "expect event ON_UPGRADE == 3\n"),
              0)
        << output;
}

TEST_F(InterfaceScriptCommandsTest, ATrackAtItsMaximumShowsItsRewardAndMaxOnADisabledButton) {
    EXPECT_EQ(Run(OpenProbe("1000", "store set int Probe_Speed_0 2\n") + "expect ui Left/Reward text == 7\n"
                                                                         "expect ui Left/Buy/Price text == MAX\n"
                                                                         "expect ui Left/Buy alpha == 0.5\n"
                                                                         "ui click Left/Buy\n"
                                                                         "expect level Probe 0 Probe_Speed == 2\n"
                                                                         "expect balance == 1000\n"),
              0)
        << output;
    EXPECT_EQ(output, "Left/Buy: not interactable\n");
}

TEST_F(InterfaceScriptCommandsTest, APurchaseThatReachesAStepFillsTheBarThenStartsTheNextBandEmpty) {
    EXPECT_EQ(Run(OpenProbe("100", "store set int Probe_Price_0 1\n") + "expect ui Top/Level text == 1\n"
                                                                        "expect ui \"Top/Next Level\" text == 2\n"
                                                                        "expect ui Top/Bar/Fill fill == 0.5\n"
                                                                        "expect ui Top/Bonus text == +100%\n"
                                                                        "ui click Top/Buy\n"
                                                                        "expect level Probe 0 Probe_Price == 2\n"
                                                                        "expect ui Top/Level text == 2\n"
                                                                        "expect ui \"Top/Next Level\" text == 4\n"
                                                                        "expect ui Top/Bar/Flash fill > 0.5\n"
                                                                        "frames 14\n"  // 0.27 s into the fill
                                                                        "expect ui Top/Bar/Flash fill > 0.9\n"
                                                                        "advance 0.7\n"
                                                                        "expect ui Top/Bar/Fill fill == 0\n"
                                                                        "expect ui Top/Bar/Flash fill == 0\n"
                                                                        "ui click Top/Buy\n"
                                                                        "advance 0.4\n"
                                                                        "expect ui Top/Bar/Fill fill == 0.5\n"
                                                                        "expect ui Top/Level text == 3\n"),
              0)
        << output;
}

TEST_F(InterfaceScriptCommandsTest, AwayHalfAnHourOrMoreOffersATenthOfTheIncomeDoubledForAtMostFourHours) {
    // The probes earn 6 a second (1 + 5): away 30 minutes pays 6 × 180 × 2 (permanent) × 2 = 4320.
    struct Case {
        const char* seconds;
        const char* reward;
    };
    for (const Case c : {Case{"1740", "0"}, Case{"1800", "4320"}, Case{"14400", "34560"}, Case{"36000", "34560"}}) {
        SCOPED_TRACE(c.seconds);
        std::filesystem::remove_all(SaveDir());
        const bool isOffered = std::string(c.reward) != "0";
        EXPECT_EQ(Run(std::string("launch\n") + kWholeSecond + "background " + c.seconds +
                      "\nexpect offline reward == " + c.reward +
                      "\nframes 1\nexpect ui \"Offline Earnings/Card/Amount\" visible == " +
                      (isOffered ? "true" : "false") + "\n"),
                  0)
            << output;
    }
}

TEST_F(InterfaceScriptCommandsTest, AnIncomeOfNineASecondPaysSixThousandFourHundredAndEightyForHalfAnHour) {
    // Probe 0 earns its price reward (2 at level 1), the stand its speed reward (5 + 2): 9 a second.
    EXPECT_EQ(Run(std::string("store set int Probe_Price_0 1\nstore set int Probe_Speed_0 2\nlaunch\n"
                              "expect earnings == 9\n") +
                  kWholeSecond +
                  "background 1800\n"
                  "expect offline reward == 6480\n"
                  "advance 0.4\n"
                  "expect ui Spinner visible == false\n"
                  "expect ui Double interactable == true\n"),
              0)
        << output;
}

TEST_F(InterfaceScriptCommandsTest, CollectingPaysTheLastAmountOnceOrTwiceAndKeepsTheDepartureDate) {
    EXPECT_EQ(Run(std::string("launch\n") + kWholeSecond +
                  "background 1800\n"
                  "expect ui \"Offline Earnings/Card/Amount\" text == \"<sprite=1>4 320\"\n"
                  "advance 0.4\n"
                  "print store last_dateTime\n"
                  "ui click Collect\n"
                  "expect balance == 4320\n"
                  "print store last_dateTime\n"
                  "advance 0.4\n"
                  "expect ui \"Offline Earnings/Card/Amount\" visible == false\n"
                  // A second return within half an hour of the last departure offers nothing.
                  "background 600\n"
                  "expect ui \"Offline Earnings/Card/Amount\" visible == false\n"
                  // A new return replaces the amount on screen, and the double pays twice the new one.
                  "clock set \"2026-01-01 13:00:00\"\n"
                  "background 3600\n"
                  "expect ui \"Offline Earnings/Card/Amount\" text == \"<sprite=1>8 640\"\n"
                  "background 7200\n"
                  "expect ui \"Offline Earnings/Card/Amount\" text == \"<sprite=1>17 280\"\n"
                  // The testing aid offers four hours whatever the absence.
                  "offline force 240\n"
                  "expect offline reward == 34560\n"
                  "expect ui \"Offline Earnings/Card/Amount\" text == \"<sprite=1>34 560\"\n"
                  "advance 0.4\n"
                  "ui click Double\n"
                  "expect balance == 73440\n"),
              0)
        << output;
    // Collecting left the departure date as it was.
    const size_t firstLine = output.find('\n');
    EXPECT_EQ(output.substr(0, firstLine),
              output.substr(firstLine + 1, output.find('\n', firstLine + 1) - firstLine - 1));
}

TEST_F(InterfaceScriptCommandsTest, WidgetPathsNameOneObjectOrSayWhichOnesTheyCouldBe) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c :
         {Case{"ui press Top/Buy\n", "line 1: ui before launch\n"},
          Case{"launch\nprint ui Amount text\n",
               "line 2: ui: 'Amount' names 2 objects: Interface/Currency/Amount, "
               "Interface/Offline Earnings/Card/Amount\n"},
          Case{"launch\nui click Nowhere\n", "line 2: ui: there is no object 'Nowhere'\n"},
          Case{"launch\nui click Currency/Amount\n", "line 2: ui: Currency/Amount has no button\n"},
          Case{"launch\nprint ui Top/Buy colour\n",
               "line 2: usage: ui PATH visible|text|interactable|alpha|fill|scale|color\n"},
          Case{"launch\nui hold Top/Buy\n", "line 2: usage: ui press|release|click PATH | ui hold PATH SECONDS\n"},
          // Held within the frames one line may run, and never for a time below zero.
          Case{"launch\nui hold Top/Buy 1e9\n",
               "line 2: ui hold: the seconds must be from 0 to 166666.666666667 (10000000 frames), not '1e9'\n"},
          Case{"launch\nui hold Top/Buy -5\n",
               "line 2: ui hold: the seconds must be from 0 to 166666.666666667 (10000000 frames), not '-5'\n"},
          Case{"launch\noffline force soon\n", "line 2: the minutes must be a number, not 'soon'\n"}}) {
        std::filesystem::remove_all(SaveDir());
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_EQ(output, c.message);
    }
    // A hidden panel's button cannot be pressed.
    EXPECT_EQ(Run("launch\ncurrency add 100\nui click Top/Buy\nexpect level Probe 0 Probe_Price == 0\n"), 0) << output;
    EXPECT_EQ(output, "Top/Buy: hidden\n");
}

}  // namespace
