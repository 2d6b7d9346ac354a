#include "app/SaveTool.h"

#include <ostream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/core/Culture.h"
#include "engine/store/SaveBackups.h"
#include "engine/store/SaveFolderLock.h"
#include "engine/store/SaveRestore.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"
#include "game/core/ECurrency.h"
#include "game/core/SaveManager.h"

namespace app {

namespace {

using engine::SqliteStoreBackend;
using Inspection = SqliteStoreBackend::Inspection;

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string StateText(const Inspection& inspection) {
    std::string text(SqliteStoreBackend::StateName(inspection.state));
    if (!inspection.reason.empty()) text += " (" + inspection.reason + ")";
    return text;
}

std::string BalanceText(const engine::StoreValues& values) {
    const auto found = values.find(game::SaveManager::CurrencyKey(game::ECurrency::PrimacyCurrency));
    if (found == values.end()) return "0";
    const std::string* text = std::get_if<std::string>(&found->second);
    if (!text) return "unreadable (not a text)";
    if (const std::optional<double> amount = engine::Culture::ParseDouble(*text)) {
        return engine::Culture::FormatGeneral(*amount);
    }
    return "unreadable ('" + *text + "')";
}

int Check(const std::filesystem::path& saveDir, std::ostream& out) {
    const std::filesystem::path file = saveDir / GameBoot::c_SaveFileName;
    const Inspection save = SqliteStoreBackend::Inspect(file);
    out << "save: " << Quoted(file) << '\n' << "state: " << StateText(save) << '\n';
    if (save.state == Inspection::State::Good) {
        out << "keys: " << save.values.size() << '\n' << "balance: " << BalanceText(save.values) << '\n';
    }
    const std::vector<engine::SaveBackups::Backup> backups = GameBoot::BackupsOf(saveDir).List();
    out << "backups: " << backups.size() << '\n';
    for (const engine::SaveBackups::Backup& backup : backups) {
        out << "  " << backup.number << "  " << backup.date.ToText() << "  "
            << StateText(SqliteStoreBackend::Inspect(backup.file)) << "  " << Quoted(backup.file) << '\n';
    }
    const bool isSound = save.state == Inspection::State::Good || save.state == Inspection::State::Missing;
    return isSound ? 0 : 1;
}

int Restore(const std::filesystem::path& saveDir, int number, std::ostream& out, std::ostream& err) {
    // No game may run on the folder while its save is replaced under it.
    const engine::SaveFolderLock lock(saveDir);
    const engine::SaveBackups backups = GameBoot::BackupsOf(saveDir);
    const std::optional<engine::SaveBackups::Backup> backup = backups.Find(number);
    if (!backup) {
        err << "cinema: there is no backup " << number << " in " << Quoted(backups.Folder()) << " ("
            << backups.List().size() << " kept)\n";
        return 2;
    }
    const Inspection inspection = SqliteStoreBackend::Inspect(backup->file);
    if (inspection.state != Inspection::State::Good) {
        err << "cinema: the backup " << number << " " << Quoted(backup->file) << " is " << StateText(inspection)
            << "; the save was not changed\n";
        return 2;
    }
    const std::filesystem::path file = saveDir / GameBoot::c_SaveFileName;
    // A restore an earlier run left half done is finished first; the copy continues from now.
    const engine::SaveRestore::Settings settings{&backups, &GameBoot::MarkRestored};
    engine::SaveRestore::FinishInterrupted(file, settings);
    const std::optional<std::filesystem::path> movedTo =
        engine::SaveRestore::PutInPlace(*backup, file, ".replaced", settings);

    // Opened as the game would, so the restored save is checked once more.
    const engine::Store store(SqliteStoreBackend::Open(file).backend);
    out << "restored backup " << number << " of " << backup->date.ToText() << " to " << Quoted(file) << '\n';
    if (movedTo) out << "the save it replaced is now " << Quoted(*movedTo) << '\n';
    return 0;
}

}  // namespace

SaveToolOptions SaveToolOptions::Parse(const std::vector<std::string>& arguments) {
    SaveToolOptions options;
    std::vector<std::string> words;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--save") {
            words.push_back(arguments[i]);
            continue;
        }
        if (i + 1 >= arguments.size()) throw UsageError("--save needs a value");
        options.saveDir = arguments[++i];
        if (options.saveDir->empty()) throw UsageError("--save needs a folder, not an empty path");
    }
    if (words.size() == 1 && words[0] == "check") return options;
    if (words.size() == 2 && words[0] == "restore") {
        const std::optional<int> number = ParseWholeNumber<int>(words[1]);
        if (!number || *number < 1) throw UsageError("save restore needs a backup number N of 1 or more");
        options.action = Action::Restore;
        options.backupNumber = *number;
        return options;
    }
    throw UsageError("save needs check or restore N (then --save DIR if the save is not the default one)");
}

int RunSaveTool(const SaveToolOptions& options, const std::filesystem::path& saveDir, std::ostream& out,
                std::ostream& err) {
    try {
        if (options.action == SaveToolOptions::Action::Check) return Check(saveDir, out);
        return Restore(saveDir, options.backupNumber, out, err);
    } catch (const std::exception& error) {
        err << "cinema: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace app
