/*
 * Checks the engine's clocks, date text and random draws against exact or tightly bounded values.
 * The fixture steps frames of a sixtieth of a second and supplies a clock the test can move, so
 * the results don't depend on the machine's own time.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class TimeTest : public testsupport::EngineFixture {};

TEST_F(TimeTest, FixedStepTimeDoesNotDriftAndScaleAppliesFromItsChange) {
    RunFrames(600);
    // Compared exactly: the time must equal the frame count times the step, 600 / 60 = 10. Adding
    // 1/60 six hundred times would gather rounding error.
    EXPECT_EQ(engine::Time::TimeSinceStart(), 600 * (1.0 / 60.0));
    engine::Time::SetTimeScale(1.75f);
    RunFrames(60);
    // The new scale covers just the 60 frames after the change: one second becomes 1.75, on top of
    // the 10 already passed.
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 10.0 + 1.75, 1e-12);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 11.0, 1e-12);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.75f / 60.0f);
    engine::Time::AdvanceRealTime(100.0);
    EXPECT_NEAR(engine::Time::RealTimeSinceStartup(), 111.0, 1e-12);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 11.0, 1e-12) << "time away is real time only";
}

TEST_F(TimeTest, LocalClockIsTheInstalledOne) {
    GetClock().AdvanceSeconds(90.5);
    // The extra half second does not show, since the text stops at whole seconds.
    EXPECT_EQ(engine::Time::LocalNow().ToText(), "2026-01-15 12:01:30");
}

TEST(DateTimeTest, TextRoundTripsAndBadTextReadsAsNothing) {
    const auto date = engine::DateTime::FromCivil(2024, 2, 29, 23, 59, 7);
    EXPECT_EQ(date.ToText(), "2024-02-29 23:59:07");
    EXPECT_EQ(engine::DateTime::Parse("2024-02-29 23:59:07"), date);
    EXPECT_EQ(engine::DateTime::FromCivil(1969, 12, 31, 23, 0, 0).ToText(), "1969-12-31 23:00:00");
    for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T10:00:00", "2024-01-01 10:00", " 2024-01-01 10:00:00", "12/31/2024 10:00:00"}) {
        EXPECT_FALSE(engine::DateTime::Parse(bad).has_value()) << bad;
    }
    // 2024 is a leap year, so 29 February lies between the two dates and makes it two days.
    EXPECT_DOUBLE_EQ(engine::DateTime::FromCivil(2024, 3, 1).SecondsSince(engine::DateTime::FromCivil(2024, 2, 28)),
                     2 * 86400.0);
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeBothEnds) {
    engine::Random::Seed(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int value = engine::Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        sawLow |= value == 0;
        sawHigh |= value == 2;
        const float f = engine::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);

    engine::Random::Seed(7);
    const int first = engine::Random::Range(0, 1000000);
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), first);
}

}  // namespace
