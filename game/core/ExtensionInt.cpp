#include "game/core/ExtensionInt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace game {

namespace {

// The value as the platform's custom numeric patterns see it: its first `significantDigits`
// decimal digits (15 for a double, 7 for a float) and where the decimal point sits. Rounding to a
// pattern's decimals works on these digits, so 1.005 (stored as 1.00499999...) still rounds up.
struct DecimalDigits {
    bool isNegative = false;
    std::string digits;    // no leading zeros unless the value is zero; rounding drops trailing ones
    int integerCount = 0;  // digits before the point; negative when zeros follow the point first
};

DecimalDigits ToDigits(double value, int significantDigits) {
    DecimalDigits result;
    result.isNegative = std::signbit(value);
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, std::fabs(value));
    // "d.dddde±xx"
    const std::string_view written(text);
    const size_t exponentAt = written.find('e');
    for (char c : written.substr(0, exponentAt)) {
        if (c != '.') result.digits += c;
    }
    result.integerCount = std::atoi(text + exponentAt + 1) + 1;
    return result;
}

void DropTrailingZeros(DecimalDigits& number) {
    const size_t lastNonZero = number.digits.find_last_not_of('0');
    number.digits.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
}

// Keeps `decimals` digits after the point; a dropped first digit of 5 or more rounds the magnitude
// up (away from zero). Zero ends with no digits.
void RoundToDecimals(DecimalDigits& number, int decimals) {
    const int keep = number.integerCount + decimals;
    if (keep < 0) {
        number.digits.clear();
        return;
    }
    if (keep >= static_cast<int>(number.digits.size())) return DropTrailingZeros(number);
    const bool roundsUp = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (roundsUp) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9') number.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++number.digits[static_cast<size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.integerCount;
        }
    }
    DropTrailingZeros(number);
}

// The pattern "0.###…" with `decimals` optional decimals: at least one integer digit, trailing
// zeros of the decimals dropped, and the point with them when none remains.
std::string FormatOptionalDecimals(double value, int significantDigits, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    DecimalDigits number = ToDigits(value, significantDigits);
    RoundToDecimals(number, decimals);
    // Whatever rounds to zero is shown as a plain 0, never "-0".
    if (number.digits.empty()) return "0";
    const std::string& digits = number.digits;
    const int count = static_cast<int>(digits.size());
    std::string text = number.isNegative ? "-" : "";
    if (number.integerCount <= 0) {
        text += "0";
    } else if (number.integerCount >= count) {
        text += digits + std::string(static_cast<size_t>(number.integerCount - count), '0');
    } else {
        text += digits.substr(0, static_cast<size_t>(number.integerCount));
    }
    if (count > number.integerCount) {
        text += '.';
        if (number.integerCount < 0) text += std::string(static_cast<size_t>(-number.integerCount), '0');
        text += digits.substr(static_cast<size_t>(std::max(number.integerCount, 0)));
    }
    return text;
}

std::string FormatFloat(float value, int decimals) {
    return FormatOptionalDecimals(static_cast<double>(value), 7, decimals);
}

// The pattern "### ###" for a whole number of at most five digits: the space always shows.
std::string FormatGroupedThousands(double wholeNumber) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%.0f", wholeNumber);
    const std::string_view text(digits);
    if (text.size() <= 3) return " " + std::string(text);
    return std::string(text.substr(0, text.size() - 3)) + " " + std::string(text.substr(text.size() - 3));
}

struct Scale {
    int minimumDigits;
    float divisor;
    int decimals;
    const char* suffix;
};

// From the most digits down; the whole part's digit count picks the first row it reaches.
constexpr Scale kScales[] = {
    {16, 1e15f, 2, "Q"}, {13, 1e12f, 2, "T"}, {10, 1e9f, 2, "B"}, {7, 1e6f, 2, "M"}, {6, 1000.0f, 1, "K"},
};

}  // namespace

std::string ExtensionInt::Format(double value) {
    // The border is the float nearest 0.01 (0.00999999977...), a little below 0.01 itself.
    if (value < static_cast<double>(0.01f)) return FormatOptionalDecimals(value, 15, 3);
    if (value < 100.0) return FormatOptionalDecimals(value, 15, 2);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return "Infinity";
    // The whole part stays a double: a 64-bit integer would overflow beyond 9.2e18 and print a
    // negative amount, whereas a double holds every whole number the float scaling can tell apart.
    const double wholePart = std::trunc(value);
    char digits[320];
    const int digitCount = std::snprintf(digits, sizeof digits, "%.0f", wholePart);
    for (const Scale& scale : kScales) {
        if (digitCount >= scale.minimumDigits) {
            // Beyond the float range only the double can hold the amount; it keeps the float's digits.
            if (wholePart > std::numeric_limits<float>::max()) {
                return FormatOptionalDecimals(wholePart / static_cast<double>(scale.divisor), 7, scale.decimals) +
                       scale.suffix;
            }
            const float scaled = static_cast<float>(wholePart) / scale.divisor;
            return FormatFloat(scaled, scale.decimals) + scale.suffix;
        }
    }
    return FormatGroupedThousands(wholePart);
}

}  // namespace game
