/*
 * Checks how much of the stackable boost is left after the player has been away, both at launch
 * and on return from the background. The table test puts a last connection time and a saved
 * countdown in the store, launches the scene and reads the countdown, the active flag and the
 * multiplier. The store must be filled before the launch, because the boost is restored from it
 * then.
 */
#include "game/progression/BonusStackable.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "support/GameFixture.h"

namespace {

using game::BonusStackable;

class BonusStackableTest : public testsupport::GameFixture {};

// The fixture's clock reads 2026-01-15 12:00:00.
struct RestoreCase {
    const char* lastConnection;
    float savedSeconds;
    float remainingSeconds;
};

TEST_F(BonusStackableTest, TheRestoredTimeCountsTheAbsenceAndStaysWithinTheCap) {
    const RestoreCase cases[] = {
        {"2026-01-15 11:58:20", 600.0f, 500.0f},  // 100 s away
        {"2026-01-15 11:48:20", 600.0f, 0.0f},    // 700 s away: the boost ran out
        {"2026-01-15 13:00:00", 300.0f, 300.0f},  // the clock went back an hour: no absence
        {"2026-01-15 13:00:00", 0.0f, 0.0f},      // ... and no boost out of nothing
        {"2026-01-15 12:00:00", 5000.0f, 1800.0f},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(std::string(c.lastConnection) + ", saved " + std::to_string(c.savedSeconds));
        InstallStore({{"last_dateTime", std::string(c.lastConnection)}, {"CURRENT_TIME_STACK_BONUS", c.savedSeconds}});
        LaunchGameScene();

        const BonusStackable& boost = *BonusStackable::Instance();
        EXPECT_FLOAT_EQ(boost.GetCurrentCountdown(), c.remainingSeconds);
        EXPECT_EQ(boost.IsActive(), c.remainingSeconds > 0.0f);
        // A running boost doubles the permanent factor of 2 to 4; with no time left the 2 stands
        // alone.
        EXPECT_FLOAT_EQ(game::CurrencyManager::Instance()->GetMultiplier(true),
                        c.remainingSeconds > 0.0f ? 4.0f : 2.0f);
    }
}

TEST_F(BonusStackableTest, ComingBackAfterTheClockWentBackKeepsTheTimeLeft) {
    InstallStore({{"CURRENT_TIME_STACK_BONUS", 300.0f}});
    LaunchGameScene();
    engine::Application::SetInBackground(true);
    // The absence comes out as -3600 s. Subtracted as it is, it would turn 300 s into 3900 and hit
    // the 1800 s cap, so it has to count as zero.
    GetClock().AdvanceSeconds(-3600.0);
    engine::Application::SetInBackground(false);
    EXPECT_FLOAT_EQ(BonusStackable::Instance()->GetCurrentCountdown(), 300.0f);
}

}  // namespace
