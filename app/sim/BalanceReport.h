// `cinema sim --report`: the economy's targets (docs/balance.md) checked against one run of each
// strategy with every offer taken and one with every offer ignored, so that a change of data can be
// re-checked in one command. Each target says what it measured and whether it is held.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"

namespace app {

class BalanceReport {
public:
    // Minutes of play the flow target measures, ending at each of its marks.
    static constexpr int c_FlowWindowMinutes = 5;

    // The strategies the report plays, each with the offers taken and ignored.
    static const std::vector<std::string>& Strategies();

    struct Target {
        std::string name;      // "Flow: earned within 1.5x of nominal at 10, 30, 60 min"
        std::string measured;  // the figures, run by run
        enum class EVerdict { HELD, NOT_HELD, NOT_MEASURED } verdict = EVerdict::NOT_MEASURED;
    };

    // `runs`: any number of summaries, told apart by their strategy and acceptsBonuses.
    explicit BalanceReport(std::vector<SimulationSummary> runs);

    const std::vector<Target>& GetTargets() const { return m_Targets; }
    // A line per run, then the targets.
    void Write(std::ostream& out) const;

private:
    const SimulationSummary* Find(const std::string& strategy, bool acceptsBonuses) const;
    void AddFlow();
    void AddOfferBoost();
    void AddOfferPacing();
    void AddPrestige();
    void AddGrowth();
    void AddQuickStart();
    void AddLateGame();

    std::vector<SimulationSummary> m_Runs;
    std::vector<Target> m_Targets;
};

}  // namespace app
