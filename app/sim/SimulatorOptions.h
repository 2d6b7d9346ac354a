// What `cinema sim` was asked to run. Declare lists its options, one line each, on the `sim` command;
// --save and --data are the line's own (CommandLine), before or after `sim`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class CommandOptions;

struct SimulatorOptions {
    int64_t minutes = 0;                           // minutes of real play time, 1 or more
    uint32_t seed = 1;                             // of the engine's random generator
    std::string strategy;                          // one of Strategy::Names(), the first unless told
    bool acceptsBonuses = false;                   // --bonuses accept: every offer is taken
    std::optional<std::filesystem::path> csvFile;  // one row per game minute
    bool prestige = false;                         // buy each prestige once the badge invites it
    bool tutorial = false;                         // a new player's first launch: the tutorial played first
    // --report: each strategy with the offers taken and ignored, on fresh saves, --minutes
    // c_ReportMinutes unless told, then the economy's targets against them (BalanceReport).
    bool report = false;
    static constexpr int64_t c_ReportMinutes = 240;

    // The options of `sim`, read into this.
    void Declare(CommandOptions& sim);
};

}  // namespace app
