#include "app/CurveTool.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/Culture.h"
#include "engine/data/DataError.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "game/economy/CurveData.h"
#include "game/startup/GameComponents.h"

namespace app {

namespace {

int ParseLevel(const std::string& text, std::string_view option) {
    if (const std::optional<int> value = ParseWholeNumber<int>(text)) return *value;
    throw UsageError(std::string(option) + " needs a level (a whole number of 0 or more), not '" + text + "'");
}

}  // namespace

CurveToolOptions CurveToolOptions::Parse(const std::vector<std::string>& arguments) {
    CurveToolOptions options;
    bool hasFile = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--from" || argument == "--to") {
            if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a level");
            (argument == "--from" ? options.from : options.to) = ParseLevel(arguments[++i], argument);
        } else if (argument.starts_with("--")) {
            throw UsageError("unknown curve option " + argument);
        } else if (hasFile) {
            throw UsageError("curve takes one FILE, not also '" + argument + "'");
        } else {
            options.file = argument;
            hasFile = true;
        }
    }
    if (!hasFile) throw UsageError("curve needs a FILE: a curve record");
    if (options.from > options.to) {
        throw UsageError("--from " + std::to_string(options.from) + " is above --to " + std::to_string(options.to));
    }
    return options;
}

void PrintCurveTable(const game::CurveData& curve, int from, int to, std::ostream& out) {
    out << "level\tvalue\tlimit_low\tlimit_high\tbonus\tstep_level\tnew_step\n";
    // A 64-bit counter, so that a table ending at the largest int still ends.
    for (int64_t wide = from; wide <= to; ++wide) {
        const int level = static_cast<int>(wide);
        const auto [low, high] = curve.GetLimitLevels(level);
        out << level << '\t' << engine::Culture::FormatShortest(curve.GetValue(level)) << '\t' << low << '\t' << high
            << '\t';
        if (curve.HasSteps()) {
            out << engine::Culture::FormatShortest(curve.GetCurrentBonus(level)) << '\t'
                << curve.GetCurrentStepLevel(level) << '\t' << (curve.IsNewStep(level) ? 1 : 0) << '\n';
        } else {
            out << "-\t-\t-\n";
        }
    }
}

int RunCurveTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const CurveToolOptions options = CurveToolOptions::Parse(arguments);
    const std::filesystem::path file(options.file);
    try {
        if (file.extension() != ".json") throw engine::DataError(options.file, "", "a curve record is a .json file");
        if (!std::filesystem::is_regular_file(file)) throw engine::DataError(options.file, "", "no such file");
        engine::RecordRegistry recordTypes;
        game::RegisterGameRecords(recordTypes);
        // The library reads records by name under a root; the file's own folder is that root.
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        engine::RecordLibrary records(recordTypes, folder);
        const auto& curve = records.Get<game::CurveData>(file.stem().string());
        PrintCurveTable(curve, options.from, options.to, out);
        return 0;
    } catch (const engine::DataError& error) {
        err << "cinema: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace app
