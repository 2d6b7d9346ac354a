// The first-hour targets of docs/balance.md on the project's own data, seed 1: each strategy plays the
// hour with every offer taken and with every offer ignored, and the balance report's verdicts on the
// flow, the offers and the quick start must be "held".
#include "app/sim/BalanceReport.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/Simulator.h"
#include "app/sim/SimulatorOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include "support/Sanitizer.h"
#include "support/TempFolder.h"

namespace {

using testsupport::kIsSanitized;

using Target = app::BalanceReport::Target;

TEST(BalanceTargetsTest, TheFirstHourHoldsTheFlowTheOffersAndTheQuickStartTargets) {
    if (kIsSanitized) {
        GTEST_SKIP() << "four hours of the game take too long in the sanitizer's debug build; the normal build runs it";
    }
    const std::filesystem::path dir = testsupport::MakeTempFolder("cinema-balance");
    std::vector<app::SimulationSummary> runs;
    for (const std::string& strategy : app::BalanceReport::Strategies()) {
        for (const bool accepts : {true, false}) {
            app::SimulatorOptions options;
            options.minutes = 60;
            options.seed = 1;
            options.strategy = strategy;
            options.acceptsBonuses = accepts;
            std::ostringstream progress;
            const std::filesystem::path save = dir / (strategy + (accepts ? "-taken" : "-ignored"));
            runs.push_back(app::Simulator(options, CINEMA_DATA_DIR, save, progress).Run());
            engine::Application::Reset();
            engine::Time::Reset();
        }
    }
    std::filesystem::remove_all(dir);

    const app::BalanceReport report(std::move(runs));
    std::ostringstream text;
    report.Write(text);
    int checked = 0;
    for (const Target& target : report.GetTargets()) {
        const bool isFirstHour = target.name.starts_with("Flow") || target.name.starts_with("Offers") ||
                                 target.name.starts_with("Quick start");
        if (!isFirstHour) continue;
        ++checked;
        EXPECT_EQ(target.verdict, Target::EVerdict::HELD) << target.name << ": " << target.measured << '\n'
                                                          << text.str();
    }
    EXPECT_EQ(checked, 5) << text.str();
}

}  // namespace
