// A local date and time (the device's wall clock, not universal time), to the microsecond, and the
// clock that tells the current one. Tests and scenarios install a clock they move by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time, as the difference of two dates gives it.
struct TimeSpan {
    double seconds = 0.0;
    double TotalSeconds() const { return seconds; }
    double TotalMinutes() const { return seconds / 60.0; }
    double TotalHours() const { return seconds / 3600.0; }
};

class DateTime {
public:
    DateTime() = default;
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Microseconds since 1970-01-01 00:00:00 of the same wall clock.
    static DateTime FromMicroseconds(int64_t microseconds) { return DateTime(microseconds); }

    int64_t Microseconds() const { return m_Microseconds; }
    DateTime AddSeconds(double seconds) const;
    // this − other, in seconds: negative when other is later.
    double SecondsSince(const DateTime& other) const;
    TimeSpan operator-(const DateTime& other) const { return {SecondsSince(other)}; }

    // The fixed culture's general date and time text: "yyyy-MM-dd HH:mm:ss" (whole seconds).
    std::string ToText() const;
    // Reads that text back; nothing when the text is not exactly in that form or names no real date.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t microseconds) : m_Microseconds(microseconds) {}
    int64_t m_Microseconds = 0;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
};

// The operating system's local time.
class SystemLocalClock : public LocalClock {
public:
    DateTime Now() const override;
};

// A clock that stands still until moved.
class ManualLocalClock : public LocalClock {
public:
    explicit ManualLocalClock(DateTime now) : m_Now(now) {}
    DateTime Now() const override { return m_Now; }
    void Set(DateTime now) { m_Now = now; }
    void AdvanceSeconds(double seconds) { m_Now = m_Now.AddSeconds(seconds); }

private:
    DateTime m_Now;
};

}  // namespace engine
