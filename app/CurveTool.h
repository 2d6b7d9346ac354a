// `cinema curve FILE [--from A] [--to B]`: a growth curve record's values level by level, for
// designers who want to see a curve before they ship it. FILE is a curve record as authored in
// data/records/. After a header line, one tab-separated line per level from A to B inclusive (0 and
// 20 by default): level, value, the two limits of its step band, the next step's bonus, the steps
// reached and whether the level is a step (0 or 1). A curve without steps prints "-" in the last
// three columns. Numbers are the shortest text that reads back to the same value.
#pragma once

#include <iosfwd>
#include <string>

namespace game {
class CurveData;
}

namespace app {

class CommandOptions;

struct CurveToolOptions {
    std::string file;
    int from = 0;
    int to = 20;

    // The options of `curve`, read into this.
    void Declare(CommandOptions& curve);
};

// The header and one line per level from `from` to `to` inclusive.
void PrintCurveTable(const game::CurveData& curve, int from, int to, std::ostream& out);

// Prints the file's table and returns c_ExitOk; when the file is no usable curve record, one line to
// `err` naming the file and the reason, and c_ExitData.
int RunCurveTool(const CurveToolOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
