#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/core/ExtensionInt.h"

namespace {

struct Case {
    double value;
    const char* text;
};

void ExpectFormats(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(game::ExtensionInt::Format(c.value), c.text) << "value " << c.value;
}

TEST(ExtensionIntTest, FormatsEachRangeWithItsPattern) {
    ExpectFormats({
        {0.004, "0.004"},
        {5, "5"},
        {99.999, "100"},
        {1e5, "100K"},
        {123456, "123.5K"},
        {999999, "1000K"},
        {1234567, "1.23M"},
        {1e9, "1B"},
        {1.5e12, "1.5T"},
        {1e16, "10Q"},
        {12.5, "12.5"},
        {1000, "1 000"},
        {2500000, "2.5M"},
        {0, "0"},
        {42.42, "42.42"},
    });
}

TEST(ExtensionIntTest, BordersBetweenPatterns) {
    ExpectFormats({
        // 0.01 as a float is a little below 0.01: 0.0099 still takes three decimals.
        {0.0099, "0.01"},
        {0.01, "0.01"},
        {0.0099999998, "0.01"},
        {99.99, "99.99"},
        // Whole parts only from 100: the decimals are cut, not rounded.
        {100, " 100"},
        {100.99, " 100"},
        {99999, "99 999"},
        {99999.99, "99 999"},
        {100000, "100K"},
        {999999, "1000K"},
        {1000000, "1M"},
        // The float nearest 999999999 is 1e9.
        {999999999, "1000M"},
        {1e12, "1T"},
        {999999999999999, "1000T"},
        {1e15, "1Q"},
    });
}

TEST(ExtensionIntTest, HalvesRoundAwayFromZeroOnTheDigitsThePlatformKeeps) {
    ExpectFormats({
        // 1.005 is stored as 1.00499999999999989...; its 15 significant digits end in 5.
        {1.005, "1.01"},
        {0.0045, "0.005"},
        {0.0005, "0.001"},
        {0.00049, "0"},
        // 1.005 as a float is 1.00499999523...; its 7 digits end in 5.
        {1005000, "1.01M"},
        {1250000, "1.25M"},
        {123450, "123.5K"},
        {-2.0005, "-2.001"},
    });
}

TEST(ExtensionIntTest, NegativeAmountsPrintInFullWithAnAsciiMinus) {
    ExpectFormats({
        {-1234567, "-1234567"},
        {-5, "-5"},
        {-0.5, "-0.5"},
        {-1e20, "-100000000000000000000"},
        {-1234567.0004, "-1234567"},
        // Nothing shows a minus on zero.
        {-0.0, "0"},
        {-0.0001, "0"},
    });
}

TEST(ExtensionIntTest, AmountsBeyondA64BitWholePartKeepScalingInsteadOfTurningNegative) {
    ExpectFormats({
        {1e19, "10000Q"},
        {9.3e18, "9300Q"},
        // Past the float range the double divides, keeping a float's seven digits.
        {1e40, "10000000000000000000000000Q"},
    });
    const std::string largest = game::ExtensionInt::Format(std::numeric_limits<double>::max());
    EXPECT_EQ(largest.substr(0, 8),
              "1797693"
              "0");
    EXPECT_EQ(largest.back(), 'Q');
    EXPECT_EQ(game::ExtensionInt::Format(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(game::ExtensionInt::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(game::ExtensionInt::Format(std::nan("")), "NaN");
}

}  // namespace
