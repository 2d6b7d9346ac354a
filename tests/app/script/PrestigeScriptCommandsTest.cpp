/*
 * Drives the prestige panel, the consent answer and the haptics counter through scripts, then
 * compares the exit code and the printed text. Values stored before launch set the starting state,
 * and the frames between commands let the panel open or close before the next one.
 */
#include <gtest/gtest.h>

#include "support/ScriptFixture.h"

namespace {

class PrestigeScriptCommandsTest : public testsupport::ScriptFixture {};

TEST_F(PrestigeScriptCommandsTest, ABuyThatCannotTapSaysWhyAndTheHapticsCountSinceLaunch) {
    EXPECT_EQ(Run("store set string 0 5\n"
                  "store set int DID_TUTO 1\n"
                  "launch\n"
                  "frames 30\n"
                  "prestige buy\n"  // the panel is closed
                  "menu prestige\n"
                  "frames 30\n"
                  "prestige buy\n"  // 5 is not 1M
                  "print haptics\n"
                  "prestige close\n"
                  "frames 30\n"
                  "print haptics\n"
                  "store set int prestige_level 4\n"
                  "relaunch\n"
                  "frames 30\n"
                  "menu prestige\n"
                  "frames 30\n"
                  "prestige buy\n"  // the last level
                  "print prestige cards\n"
                  "print haptics\n"),
              0)
        << output;
    // Neither refused buy adds a haptic: opening the panel makes 1 and closing it 2. The relaunch
    // restarts the count, so reopening gives 1 again. Stored level 4 leaves four cards sold and
    // the fifth as here.
    EXPECT_EQ(output, "closed\nunaffordable\n1\n2\nlast\nsold sold sold sold here soon\n1\n");
}

TEST_F(PrestigeScriptCommandsTest, TheConsentAnswerMayComeBeforeLaunchAndBadLinesAreRefused) {
    EXPECT_EQ(Run("consent applies no\n"
                  "store set int DID_TUTO 1\n"
                  "launch\n"
                  "frames 30\n"
                  "menu settings\n"
                  "print settings privacy\n"
                  "key press SPACE\n"
                  "print speech state\n"),
              0)
        << output;
    EXPECT_EQ(output, "hidden\nnone\n");
    EXPECT_EQ(Run("consent applies maybe\n"), 2);
    EXPECT_EQ(Run("key press ENTER\n"), 2);
    EXPECT_EQ(Run("speech tap\n"), 2) << "before launch";
}

}  // namespace
