// The late-game targets read from made-up runs: a runaway after the last prestige, an amount past the
// formatter's last suffix, and a run too short after its last prestige to say anything.
#include "app/sim/BalanceReport.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Target = app::BalanceReport::Target;

// A run whose last prestige comes at minute 1, followed by `hours` whole hours, each earning
// `hourlyGrowth` times the one before, with the balance at `peakBalance` in its last minute.
app::SimulationSummary LateRun(int hours, double hourlyGrowth, double peakBalance) {
    app::SimulationSummary run;
    run.strategy = "greedy";
    run.acceptsBonuses = true;
    run.prestiges = {{4, 60.0}};
    double earnedPerMinute = 1000.0;
    for (int minute = 1; minute <= 1 + hours * 60; ++minute) {
        if (minute > 2 && (minute - 2) % 60 == 0) earnedPerMinute *= hourlyGrowth;
        app::SimulationSummary::Minute row;
        row.playSeconds = 60.0 * minute;
        row.earned = earnedPerMinute;
        row.balance = minute == 1 + hours * 60 ? peakBalance : 0.0;
        run.timeline.push_back(row);
    }
    return run;
}

const Target& Find(const app::BalanceReport& report, const std::string& prefix) {
    for (const Target& target : report.GetTargets()) {
        if (target.name.starts_with(prefix)) return target;
    }
    throw std::runtime_error("no target " + prefix);
}

TEST(BalanceReportTest, TheLateGameHoldsOnlyGentleGrowthWithinTheLastSuffix) {
    struct Case {
        const char* name;
        int hours;
        double growth;
        double peakBalance;
        Target::EVerdict shown;
        Target::EVerdict growing;
    };
    const Case cases[] = {
        {"gentle", 3, 3.0, 9.9e17, Target::EVerdict::HELD, Target::EVerdict::HELD},
        {"runaway", 3, 30.0, 1e12, Target::EVerdict::HELD, Target::EVerdict::NOT_HELD},
        {"shrinking", 3, 0.5, 1e12, Target::EVerdict::HELD, Target::EVerdict::NOT_HELD},
        {"past the last suffix", 3, 3.0, 1e18, Target::EVerdict::NOT_HELD, Target::EVerdict::HELD},
        {"one hour after", 1, 3.0, 1e12, Target::EVerdict::HELD, Target::EVerdict::NOT_MEASURED},
    };
    for (const Case& c : cases) {
        const app::BalanceReport report({LateRun(c.hours, c.growth, c.peakBalance)});
        const Target& shown = Find(report, "Late game: balance");
        const Target& growing = Find(report, "Late game: each hour");
        EXPECT_EQ(shown.verdict, c.shown) << c.name << ": " << shown.measured;
        EXPECT_EQ(growing.verdict, c.growing) << c.name << ": " << growing.measured;
    }
}

}  // namespace
