/*
 * Keeps a wall-clock time as one count of microseconds and converts it to and from calendar
 * fields. FromCivil builds the count from days and seconds, and ToText takes it apart again. Parse
 * checks a text fully before handing it to FromCivil, which checks nothing itself. No time zone is
 * kept, so 01:00 to 03:00 is two hours even across a daylight saving change.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;

// Plain division rounds toward zero, which would put times before 1970 in the wrong second: -1 /
// 1000000 is 0, but the floor is -1.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    // The day count is widened first, so the product with 86400 is made in 64 bits.
    const int64_t seconds = int64_t{days.time_since_epoch().count()} * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * kMicrosPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(m_Microseconds + static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond)));
}

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(m_Microseconds - other.m_Microseconds) / kMicrosPerSecond;
}

std::string DateTime::ToText() const {
    using namespace std::chrono;
    const int64_t totalSeconds = FloorDiv(m_Microseconds, kMicrosPerSecond);
    const int64_t dayCount = FloorDiv(totalSeconds, 86400);
    // One microsecond before 1970 gives total second -1, day -1 and second of day 86399, so
    // 1969-12-31 23:59:59.
    const int64_t secondOfDay = totalSeconds - dayCount * 86400;
    const year_month_day date{sys_days{days{dayCount}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Exactly "yyyy-MM-dd HH:mm:ss": every digit where it belongs, nothing before or after.
    constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    // Equal length keeps every index below inside the text.
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !isDigit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    const std::chrono::year_month_day date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses dates such as 2023-02-29; hour 24 and a leap second's 60 are refused as well.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return FromCivil(year, month, day, hour, minute, second);
}

DateTime SystemLocalClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // localtime_r works in whole seconds, so the fraction is taken from the same reading and added
    // back.
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count() % kMicrosPerSecond;
    // tm counts years from 1900 and months from 0: 124 and 0 are January 2024.
    const DateTime whole = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                               local.tm_min, local.tm_sec);
    return DateTime::FromMicroseconds(whole.Microseconds() + (micros < 0 ? 0 : micros));
}

}  // namespace engine
