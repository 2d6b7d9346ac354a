// The one guard of the venues' periods (a parked car's payment period, a sale spot's serving time):
// the tracks are authored above zero, and a value that is not (data outside the tested range) must
// neither pay every frame nor divide by zero.
#pragma once

#include <string>

namespace game {

struct VenuePeriod {
    VenuePeriod() = delete;

    // Seconds of scaled time used instead of a period that is not positive: at most one payment or
    // one customer served per second, far from a payment every frame.
    static constexpr float c_FallbackSeconds = 1.0f;

    // `seconds` when it is positive; otherwise logs "`owner` : `what` is not positive (...)" and
    // answers the fallback.
    static float Checked(double seconds, const std::string& owner, const std::string& what);
    // numerator / divisor, or 0 with a log line when the divisor is not positive.
    static double Earnings(double numerator, double divisor, const std::string& owner, const std::string& what);
};

}  // namespace game
