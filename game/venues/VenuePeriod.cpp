/*
 * Guards the venues' periods against values that are not positive: both functions log the owner
 * and the track, then return a usable number instead of failing.
 */
#include "game/venues/VenuePeriod.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

namespace game {

float VenuePeriod::Checked(double seconds, const std::string& owner, const std::string& what) {
    // NaN fails this comparison too, so it also ends in the fallback.
    if (seconds > 0.0) return static_cast<float>(seconds);
    engine::Log::Error(owner + " : " + what + " is not positive (" + engine::Culture::FormatShortest(seconds) +
                       "); using " + engine::Culture::FormatShortest(c_FallbackSeconds) + " s");
    return c_FallbackSeconds;
}

double VenuePeriod::Earnings(double numerator, double divisor, const std::string& owner, const std::string& what) {
    // Tested before dividing, so a zero period gives 0 and not infinity.
    if (divisor > 0.0) return numerator / divisor;
    engine::Log::Error(owner + " : " + what + " is not positive (" + engine::Culture::FormatShortest(divisor) +
                       "); no earnings");
    return 0.0;
}

}  // namespace game
