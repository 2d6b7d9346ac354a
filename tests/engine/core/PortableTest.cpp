// The browser build's stand-ins for std::to_chars and std::from_chars on floating point, held to the
// standard library's own answers here on the desktop.
#include "engine/core/Portable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::portable {
namespace {

// Without a format, to_chars gives the shortest text that reads back as the same value of that
// type. It writes no terminating zero, so the string is cut at the returned end.
template <class Number>
std::string StandardShortest(Number value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

TEST(PortableTest, ShortestTextIsTheStandardOne) {
    // The list holds both zeros, the smallest and largest magnitudes, and powers of ten around the
    // change between plain and exponent notation. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold.
    const std::vector<double> doubles = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.1,
        0.3,
        1.0 / 3.0,
        100.0,
        123456789.0,
        1e15,
        1e16,
        1e21,
        1e22,
        1.5e300,
        1e-5,
        0.0001,
        0.00012,
        5e-324,
        2.2250738585072014e-308,
        std::numeric_limits<double>::max(),
        299792.458,
        -12.5,
        1234.5678,
        9007199254740993.0,
        0.000001,
        1e-7,
        120.0,
        1200000.0,
        12e20,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    for (const double value : doubles) EXPECT_EQ(ShortestText(value), StandardShortest(value)) << value;
    // Texts are compared here, not numbers, so NaN needs no special care.
    EXPECT_EQ(ShortestText(std::nan("")), StandardShortest(std::nan("")));

    // Floats need their own shortest text: 0.1f is "0.1", while its value widened to double would
    // need many more digits.
    const std::vector<float> floats = {
        0.0f,        -0.0f,       1.0f,  0.1f,     0.3f,   1.0f / 3.0f,     100.0f,
        16777216.0f, 16777217.0f, 1e10f, 3.4e38f,  1e-45f, 1.17549435e-38f, 0.5f,
        2.75f,       1234.5678f,  1e-3f, 0.00025f, 1e7f,   1.5e7f,          123456.0f,
        -0.05f,
    };
    for (const float value : floats) EXPECT_EQ(ShortestText(value), StandardShortest(value)) << value;
}

TEST(PortableTest, ReadFloatTakesWhatFromCharsTakes) {
    const std::vector<std::string> texts = {
        "0",  "1",   "-1",     "1.5",  ".5",  "1.",     "2e3",   "2E-3", "1.25em", "",
        "-",  ".",   "+1",     " 1",   "1 ",  "0x10",   "inf",   "nan",  "-inf",   "infinity",
        "1e", "1e+", "3.4e38", "1e39", "abc", "12.5.5", "-0.75", "- 1",  "-+1",
    };
    for (const std::string& text : texts) {
        float standard = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), standard);
        // from_chars succeeds on a leading number and stops there: "1.25em" gives 1.25 with the
        // end at the "e". ReadFloat has to take the whole text or nothing, so the end is checked
        // too.
        const bool isWhole = error == std::errc() && end == text.data() + text.size();
        const std::optional<float> ours = ReadFloat(text);
        EXPECT_EQ(ours.has_value(), isWhole) << '"' << text << '"';
        if (ours && isWhole) {
            // NaN is unequal even to itself, so it is matched by kind and kept out of the
            // comparison below.
            EXPECT_EQ(std::isnan(*ours), std::isnan(standard)) << '"' << text << '"';
            if (!std::isnan(standard)) {
                EXPECT_EQ(*ours, standard) << '"' << text << '"';
            }
        }
    }
}

}  // namespace
}  // namespace engine::portable
