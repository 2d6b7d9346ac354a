/*
 * Inspects a save folder and puts one of its backups back. Check takes no lock and prints its
 * findings as it goes, while Restore makes its refusals before it touches the save. Both get the
 * backups from GameBoot and judge database files with SqliteStoreBackend::Inspect, so a live save
 * and a backup are described in the same words. The two public functions turn a std::exception
 * from that work into one line on `err` and c_ExitData.
 */
#include "app/SaveTool.h"

#include <ostream>
#include <stdexcept>

#include "app/ExitCodes.h"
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

// A save without the key counts as a balance of 0. A value of another type, or a text that does
// not parse, is described in the answer instead of thrown, so one bad value does not cut the
// report short.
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

// Why the backups folder cannot be listed; nothing when it can, or when there is none yet (the
// save's first launch has not ended).
std::optional<std::string> BackupsProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // Tested before `error`, because status() may set the error for a path that does not exist as
    // well. The other way round, a save without a backups folder yet would be reported as a
    // problem.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) return error.message();
    if (status.type() != std::filesystem::file_type::directory) return "not a folder";
    // A folder can have a readable status and still refuse to be listed, so opening a listing is
    // the actual test.
    std::filesystem::directory_iterator listing(folder, error);
    if (error) return error.message();
    return std::nullopt;
}

int Check(const std::filesystem::path& saveDir, std::ostream& out) {
    const std::filesystem::path file = saveDir / GameBoot::c_SaveFileName;
    out << "save: " << Quoted(file) << '\n';
    std::error_code error;
    const std::filesystem::file_type folder = std::filesystem::status(saveDir, error).type();
    if (folder == std::filesystem::file_type::not_found) {
        // Not made yet, as before a player's first game: nothing is wrong, but a mistyped folder shows.
        out << "state: missing (there is no folder " << Quoted(saveDir) << ")\nbackups: 0\n";
        return c_ExitOk;
    }
    // A failed status call lands here too, since its type is neither not_found nor directory.
    // `error` then picks the text: the system's message when the call failed, "is not a folder"
    // when something else stands at that path.
    if (folder != std::filesystem::file_type::directory) {
        out << "state: unusable (" << Quoted(saveDir) << (error ? ": " + error.message() : " is not a folder") << ")\n";
        return c_ExitNo;
    }
    const Inspection save = SqliteStoreBackend::Inspect(file);
    out << "state: " << StateText(save) << '\n';
    // Keys and balance are printed for a Good save alone. Any other state still goes on to the
    // backups, so the report shows what there is to restore from.
    if (save.state == Inspection::State::Good) {
        out << "keys: " << save.values.size() << '\n' << "balance: " << BalanceText(save.values) << '\n';
    }
    const engine::SaveBackups kept = GameBoot::BackupsOf(saveDir);
    if (const std::optional<std::string> problem = BackupsProblem(kept.Folder())) {
        out << "backups: cannot be read: " << Quoted(kept.Folder()) << ": " << *problem << '\n';
        return c_ExitNo;
    }
    const std::vector<engine::SaveBackups::Backup> backups = kept.List();
    out << "backups: " << backups.size() << '\n';
    for (const engine::SaveBackups::Backup& backup : backups) {
        out << "  " << backup.number << "  " << backup.date.ToText() << "  "
            << StateText(SqliteStoreBackend::Inspect(backup.file)) << "  " << Quoted(backup.file) << '\n';
    }
    // A folder without a save file ends like a missing folder above: Missing is no fault, so it
    // gives c_ExitOk.
    const bool isSound = save.state == Inspection::State::Good || save.state == Inspection::State::Missing;
    return isSound ? c_ExitOk : c_ExitNo;
}

int Restore(const std::filesystem::path& saveDir, int number, std::ostream& out, std::ostream& err) {
    // Checked before the lock, which would make the folder: a restore into a mistyped folder would
    // leave a new one behind, holding nothing but the lock.
    std::error_code error;
    // False for a missing path and for a plain file alike; the exists() call below only chooses
    // which of the two the message names.
    if (!std::filesystem::is_directory(saveDir, error)) {
        const bool isThere = std::filesystem::exists(saveDir, error);
        err << "cinema: "
            << (isThere ? "the save folder " + Quoted(saveDir) + " is not a folder"
                        : "there is no save folder " + Quoted(saveDir))
            << "; nothing was restored\n";
        return c_ExitData;
    }
    const engine::SaveBackups backups = GameBoot::BackupsOf(saveDir);
    // A backups folder that does not exist passes this test, because BackupsProblem answers
    // nothing for it. An unreadable one stops here, before the lock is taken.
    if (const std::optional<std::string> problem = BackupsProblem(backups.Folder())) {
        err << "cinema: cannot read the backups " << Quoted(backups.Folder()) << ": " << *problem << '\n';
        return c_ExitData;
    }
    // No game may run on the folder while its save is replaced under it.
    const engine::SaveFolderLock lock(saveDir);
    // Looked up and inspected with the lock already held, so the file that is judged is the one
    // that gets restored.
    const std::optional<engine::SaveBackups::Backup> backup = backups.Find(number);
    if (!backup) {
        err << "cinema: there is no backup " << number << " in " << Quoted(backups.Folder()) << " ("
            << backups.List().size() << " kept)\n";
        return c_ExitData;
    }
    // Only a Good backup may go further. Returning here leaves the current save where it is, and
    // also leaves an earlier interrupted restore as it was, since that is finished only below.
    const Inspection inspection = SqliteStoreBackend::Inspect(backup->file);
    if (inspection.state != Inspection::State::Good) {
        err << "cinema: the backup " << number << " " << Quoted(backup->file) << " is " << StateText(inspection)
            << "; the save was not changed\n";
        return c_ExitData;
    }
    const std::filesystem::path file = saveDir / GameBoot::c_SaveFileName;
    // A restore an earlier run left half done is finished first; the copy continues from now.
    const engine::SaveRestore::Settings settings{&backups, &GameBoot::MarkRestored};
    engine::SaveRestore::FinishInterrupted(file, settings);
    // `settings` holds a pointer to `backups`, which therefore has to outlive this call and the
    // one above. An empty answer means there is no moved save to name, and the second output line
    // is left out.
    const std::optional<std::filesystem::path> movedTo =
        engine::SaveRestore::PutInPlace(*backup, file, ".replaced", settings);

    // Opened as the game would, so the restored save is checked once more.
    const engine::Store store(SqliteStoreBackend::Open(file).backend);
    // Reached only once the restored file has opened: if opening throws, no success is printed,
    // although the backup is already in place. `store` is declared after `lock`, so it is closed
    // before the folder is unlocked.
    out << "restored backup " << number << " of " << backup->date.ToText() << " to " << Quoted(file) << '\n';
    if (movedTo) out << "the save it replaced is now " << Quoted(*movedTo) << '\n';
    return c_ExitOk;
}

}  // namespace

// Lines already written to `out` stay there when an exception ends the check, so a partial report
// can come before the message on `err`.
int RunSaveCheck(const std::filesystem::path& saveDir, std::ostream& out, std::ostream& err) {
    try {
        return Check(saveDir, out);
    } catch (const std::exception& error) {
        err << "cinema: " << error.what() << '\n';
        return c_ExitData;
    }
}

// The exception has unwound through Restore by the time it is caught, so the folder lock is
// already released when the message is written.
int RunSaveRestore(const std::filesystem::path& saveDir, int number, std::ostream& out, std::ostream& err) {
    try {
        return Restore(saveDir, number, out, err);
    } catch (const std::exception& error) {
        err << "cinema: " << error.what() << '\n';
        return c_ExitData;
    }
}

}  // namespace app
