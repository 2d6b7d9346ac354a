// `cinema save check` and `cinema save restore N`: support's view of a save folder. Check reads the
// save and its backups without changing anything (a running game may hold the folder); restore puts
// a backup back, with the folder locked, moving the current save aside first, never deleting it.
// Neither makes a folder: a mistyped --save is named, not created.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// c_ExitOk when the save is good or not made yet, c_ExitNo when it or its backups are damaged or
// cannot be read; c_ExitData with one line on `err` when it cannot look.
int RunSaveCheck(const std::filesystem::path& saveDir, std::ostream& out, std::ostream& err);
// c_ExitOk when backup `number` (1 is the newest) is back in place; c_ExitData with one line on `err`
// for anything that stops it.
int RunSaveRestore(const std::filesystem::path& saveDir, int number, std::ostream& out, std::ostream& err);

}  // namespace app
