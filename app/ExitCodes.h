// What `cinema` tells the shell when it ends. Scripts, CI and the fault tools read these numbers, so
// each keeps its meaning; every mode returns one of them.
#pragma once

namespace app {

inline constexpr int c_ExitOk = 0;
// The run worked and its answer is "no": a script's `expect` failed, `save check` found the save
// damaged or unreadable.
inline constexpr int c_ExitNo = 1;
// A bad command line; the reason and the command's usage are on standard error.
inline constexpr int c_ExitUsage = 2;
// Bad input met while running: a data file, a script line, a save folder that cannot be used, a file
// that cannot be written. One line on standard error names the file.
inline constexpr int c_ExitData = 2;
// The game ran, but its last changes could not be written to the save (the quit's commit failed).
inline constexpr int c_ExitSaveFailed = 3;

}  // namespace app
