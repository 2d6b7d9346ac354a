// What `cinema sim` was asked to run, read from its command line:
//   cinema [--data DIR] sim --minutes M [--seed S] [--strategy cheapest|none] [--bonuses accept|ignore]
//                           [--prestige] [--tutorial] [--save DIR] [--csv FILE]
// A bad line is an app::UsageError with a one-line reason (main exits 2).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct CommandLine;

struct SimulatorOptions {
    int64_t minutes = 0;                           // minutes of real play time, 1 or more
    uint32_t seed = 1;                             // of the engine's random generator
    std::string strategy;                          // one of Strategy::Names(), the first unless told
    bool acceptsBonuses = false;                   // --bonuses accept: every offer is taken
    std::optional<std::filesystem::path> saveDir;  // a save to go on from and leave there
    std::optional<std::filesystem::path> csvFile;  // one row per game minute
    bool prestige = false;                         // buy each prestige once the badge invites it
    bool tutorial = false;                         // a new player's first launch: the tutorial played first

    // Reads the words after `sim`; --save may also come before it, as for every mode, but only once.
    static SimulatorOptions Parse(const CommandLine& line);
};

}  // namespace app
