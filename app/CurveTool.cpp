/*
 * Prints a growth curve record as a tab-separated table, one row per level. Declare ties the
 * command's words to the options struct, RunCurveTool loads the named record through a
 * RecordLibrary, and PrintCurveTable writes the rows.
 */
#include "app/CurveTool.h"

#include <cstdint>
#include <filesystem>
#include <ostream>

#include "app/CommandOptions.h"
#include "app/ExitCodes.h"
#include "engine/core/Culture.h"
#include "engine/data/DataError.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/RecordRegistry.h"
#include "game/economy/CurveData.h"
#include "game/startup/GameComponents.h"

namespace app {

// The rule below captures `this`, so the struct must not move before the line is read. Equal
// bounds pass and give a single row; --from alone is checked against the default --to.
void CurveToolOptions::Declare(CommandOptions& curve) {
    const WordReader<int> level = WholeNumber<int>("a level (a whole number of 0 or more)");
    curve.Argument("FILE", "a curve record, as authored in data/records/", file, Path("a curve record FILE"))
        .Required();
    curve.Option("--from", "A", "the first level of the table (0 unless told)", from, level);
    curve.Option("--to", "B", "the last level of the table (20 unless told)", to, level);
    curve.Check([this] {
        if (from > to) throw UsageError("--from " + std::to_string(from) + " is above --to " + std::to_string(to));
    });
}

void PrintCurveTable(const game::CurveData& curve, int from, int to, std::ostream& out) {
    out << "level\tvalue\tlimit_low\tlimit_high\tbonus\tstep_level\tnew_step\n";
    // A 64-bit counter, so that a table ending at the largest int still ends.
    for (int64_t wide = from; wide <= to; ++wide) {
        const int level = static_cast<int>(wide);
        const auto [low, high] = curve.GetLimitLevels(level);
        out << level << '\t' << engine::Culture::FormatShortest(curve.GetValue(level)) << '\t' << low << '\t' << high
            << '\t';
        // A curve without steps fills its last three columns with dashes, so every row keeps the
        // header's seven columns.
        if (curve.HasSteps()) {
            out << engine::Culture::FormatShortest(curve.GetCurrentBonus(level)) << '\t'
                << curve.GetCurrentStepLevel(level) << '\t' << (curve.IsNewStep(level) ? 1 : 0) << '\n';
        } else {
            out << "-\t-\t-\n";
        }
    }
}

// A DataError, whether from the checks here or from loading, becomes one line on `err` and
// c_ExitData. The table starts only once the record has loaded, so a failed load writes nothing to
// `out`.
int RunCurveTool(const CurveToolOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file(options.file);
    try {
        if (file.extension() != ".json") throw engine::DataError(options.file, "", "a curve record is a .json file");
        if (!std::filesystem::is_regular_file(file)) throw engine::DataError(options.file, "", "no such file");
        engine::RecordRegistry recordTypes;
        game::RegisterGameRecords(recordTypes);
        // The library reads records by name under a root; the file's own folder is that root.
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        engine::RecordLibrary records(recordTypes, folder);
        // The library gets the name without folder or extension: "data/records/a.json" becomes "a"
        // under "data/records", and a bare "a.json" is looked up under ".".
        const auto& curve = records.Get<game::CurveData>(file.stem().string());
        PrintCurveTable(curve, options.from, options.to, out);
        return c_ExitOk;
    } catch (const engine::DataError& error) {
        err << "cinema: " << error.what() << '\n';
        return c_ExitData;
    }
}

}  // namespace app
