/*
 * Binds each option of the `sim` command to a field of SimulatorOptions, with a check on its text,
 * and leaves the rules that span several options to one closing check.
 */
#include "app/sim/SimulatorOptions.h"

#include "app/CommandOptions.h"
#include "app/sim/Strategy.h"

namespace app {

void SimulatorOptions::Declare(CommandOptions& sim) {
    const std::vector<std::string> strategies(Strategy::Names().begin(), Strategy::Names().end());
    // Set before --strategy is declared, because that option's help text is built from this value.
    strategy = strategies.front();
    sim.Option("--minutes", "M", "minutes of play to run (240 for --report unless told)", minutes,
               WholeNumber<int64_t>("a whole number of minutes of play, 1 or more", 1));
    sim.Option("--seed", "S", "seeds the random generator (1 unless told)", seed,
               WholeNumber<uint32_t>("a whole number from 0 to 4294967295"));
    sim.Option("--strategy", Alternatives(strategies), "how the player buys (" + strategy + " unless told)", strategy,
               OneOf(strategies));
    sim.Option("--bonuses", "accept|ignore", "takes every bonus offer, or none (ignore unless told)", acceptsBonuses,
               Choice<bool>({{"accept", true}, {"ignore", false}}));
    sim.Flag("--prestige", "saves for each prestige once the main menu's badge invites it, and buys it", prestige);
    sim.Flag("--tutorial", "starts as a new player and plays the tutorial first, as a finger would", tutorial);
    sim.Option("--csv", "FILE", "writes one row per minute of play to FILE", csvFile, Path("a file"));
    sim.Flag("--report", "plays every strategy with the offers taken and ignored, then the economy's targets", report);
    // The check holds `this`, so these options must stay where they are until it has run.
    sim.Check([this] {
        // Zero means --minutes was not given, as the option takes 1 or more. --report alone turns
        // it into 240, so this must come before the test that rejects zero.
        if (report && minutes == 0) minutes = c_ReportMinutes;
        if (minutes == 0) throw UsageError("sim needs --minutes M");
        if (report && csvFile) throw UsageError("--report plays four runs: no --csv");
    });
}

}  // namespace app
