// `cinema save check` and `cinema save restore N`: support's view of a save folder. Check reads the
// save and its backups without changing anything (a running game may hold the folder); restore puts
// a backup back, with the folder locked, moving the current save aside first, never deleting it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct SaveToolOptions {
    enum class Action { Check, Restore };
    Action action = Action::Check;
    int backupNumber = 0;                // restore: 1 is the newest backup
    std::optional<std::string> saveDir;  // --save DIR after the action

    // Throws UsageError.
    static SaveToolOptions Parse(const std::vector<std::string>& arguments);
};

// Check: 0 when the save is good or not made yet, 1 when it is damaged or cannot be read.
// Restore: 0 when done. 2 with one line on `err` for anything that stops it.
int RunSaveTool(const SaveToolOptions& options, const std::filesystem::path& saveDir, std::ostream& out,
                std::ostream& err);

}  // namespace app
