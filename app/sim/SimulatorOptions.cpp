#include "app/sim/SimulatorOptions.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "app/sim/Strategy.h"

namespace app {

namespace {

const std::string& TakeValue(const std::vector<std::string>& words, size_t& index, const std::string& option) {
    if (index + 1 >= words.size()) throw UsageError(option + " needs a value");
    return words[++index];
}

std::string StrategyList() {
    std::string list;
    for (std::string_view name : Strategy::Names()) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace

SimulatorOptions SimulatorOptions::Parse(const CommandLine& line) {
    SimulatorOptions options;
    options.strategy = std::string(Strategy::Names().front());
    if (line.saveDir) options.saveDir = *line.saveDir;
    const std::vector<std::string>& words = line.arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (option == "--minutes") {
            const std::string& text = TakeValue(words, i, option);
            const std::optional<int64_t> minutes = ParseWholeNumber<int64_t>(text);
            if (!minutes || *minutes < 1) {
                throw UsageError("--minutes needs a whole number of minutes of play, 1 or more, not '" + text + "'");
            }
            options.minutes = *minutes;
        } else if (option == "--seed") {
            const std::string& text = TakeValue(words, i, option);
            const std::optional<uint32_t> seed = ParseWholeNumber<uint32_t>(text);
            if (!seed) throw UsageError("--seed needs a whole number from 0 to 4294967295, not '" + text + "'");
            options.seed = *seed;
        } else if (option == "--strategy") {
            options.strategy = TakeValue(words, i, option);
            const std::vector<std::string_view>& names = Strategy::Names();
            if (std::find(names.begin(), names.end(), options.strategy) == names.end()) {
                throw UsageError("unknown strategy '" + options.strategy + "' (" + StrategyList() + ")");
            }
        } else if (option == "--bonuses") {
            const std::string& choice = TakeValue(words, i, option);
            if (choice != "accept" && choice != "ignore") {
                throw UsageError("--bonuses takes accept or ignore, not '" + choice + "'");
            }
            options.acceptsBonuses = choice == "accept";
        } else if (option == "--save") {
            const std::string& folder = TakeValue(words, i, option);
            if (options.saveDir) throw UsageError("--save is given twice");
            if (folder.empty()) throw UsageError("--save needs a folder, not an empty path");
            options.saveDir = folder;
        } else if (option == "--prestige") {
            options.prestige = true;
        } else if (option == "--tutorial") {
            options.tutorial = true;
        } else if (option == "--csv") {
            const std::string& file = TakeValue(words, i, option);
            if (file.empty()) throw UsageError("--csv needs a file, not an empty path");
            options.csvFile = file;
        } else {
            throw UsageError("sim does not know '" + option + "'");
        }
    }
    if (options.minutes == 0) throw UsageError("sim needs --minutes M");
    return options;
}

}  // namespace app
