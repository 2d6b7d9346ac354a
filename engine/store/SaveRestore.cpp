#include "engine/store/SaveRestore.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SaveFiles.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"

// Index: the files of a restore, the plan, the steps (copy, carry), then the three entry points.

namespace engine {

namespace fs = std::filesystem;

namespace {

using State = SqliteStoreBackend::Inspection::State;

// --- The files of a restore ---

bool HasCompanions(const fs::path& path) {
    for (std::string_view suffix : SaveRestore::c_CompanionSuffixes) {
        if (PathExists(WithSuffix(path, suffix))) return true;
    }
    return false;
}

bool IsFreeName(const fs::path& target) {
    return !PathExists(target) && !HasCompanions(target);
}

void Rename(const fs::path& from, const fs::path& to, std::string_view what) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        throw StoreOpenError("store: cannot move " + std::string(what) + " " + QuotedPath(from) + " to " +
                             QuotedPath(to) + ": " + error.message());
    }
}

// A file and its companions gone; what is removed is only ever a copy of a backup.
void RemoveWithCompanions(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    for (std::string_view suffix : SaveRestore::c_CompanionSuffixes) fs::remove(WithSuffix(path, suffix), error);
}

// save + tag + "-" + local time stamp, then "-2", "-3"... until no file of that name or its
// companions' is there.
fs::path FreeAsideName(const fs::path& save, std::string_view tag) {
    const std::string base = save.native() + std::string(tag) + "-" + SaveBackups::Stamp(Time::LocalNow());
    fs::path target = base;
    for (int counter = 2; !IsFreeName(target); ++counter) target = base + "-" + std::to_string(counter);
    return target;
}

bool IsGood(const fs::path& file) {
    return SqliteStoreBackend::Inspect(file).state == State::Good;
}

// --- The plan ---

// Three lines: the name the replaced save goes to (empty: there was none), the backup the copy came
// from (empty: no copy, a move aside only), and "end", which tells a whole plan from one cut short.
struct Plan {
    fs::path aside;
    fs::path backup;
};

constexpr std::string_view kPlanEnd = "end";

void WritePlan(const fs::path& save, const Plan& plan) {
    const fs::path file = WithSuffix(save, SaveRestore::c_PlanSuffix);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << plan.aside.filename().string() << '\n' << plan.backup.string() << '\n' << kPlanEnd << '\n';
        out.close();
        if (out) return;
    }
    std::error_code error;
    fs::remove(file, error);
    throw StoreOpenError("store: cannot write " + QuotedPath(file) + "; the save " + QuotedPath(save) +
                         " was not changed");
}

// The plan a stopped restore left; one cut short is removed (nothing had moved yet) and reads as none.
std::optional<Plan> ReadPlan(const fs::path& save) {
    const fs::path file = WithSuffix(save, SaveRestore::c_PlanSuffix);
    if (!PathExists(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string aside;
    std::string backup;
    std::string end;
    const bool isWhole =
        std::getline(in, aside) && std::getline(in, backup) && std::getline(in, end) && end == kPlanEnd;
    in.close();
    std::error_code error;
    if (!isWhole) {
        fs::remove(file, error);
        Log::Info("store: removed the plan " + QuotedPath(file) + " of a restore stopped before it changed anything");
        return std::nullopt;
    }
    Plan plan;
    if (!aside.empty()) plan.aside = save.parent_path() / aside;
    plan.backup = backup;
    return plan;
}

void RemovePlan(const fs::path& save) {
    std::error_code error;
    fs::remove(WithSuffix(save, SaveRestore::c_PlanSuffix), error);
}

// --- The steps ---

// Dates the copy as the game asks, as any save is changed: through a store that commits it.
void Mark(const fs::path& copy, const SaveRestore::Settings& settings) {
    if (!settings.markCopy) return;
    {
        Store store(SqliteStoreBackend::OpenExisting(copy));
        settings.markCopy(store);
        if (!store.Flush()) throw StoreOpenError("store: cannot mark the restored copy: " + store.FailureReason());
    }
    // Closing the last connection merges the log into the file: a copy is one file when it moves.
    if (HasCompanions(copy))
        throw StoreOpenError("store: the copy " + QuotedPath(copy) + " kept its log after closing");
}

// A whole, marked copy of `backup` under the name the plan expects, made under a name no later
// step reads until it is whole.
fs::path MakeCopy(const fs::path& backup, const fs::path& save, const SaveRestore::Settings& settings) {
    const fs::path partial = WithSuffix(save, SaveRestore::c_PartialSuffix);
    const fs::path copy = WithSuffix(save, SaveRestore::c_CopySuffix);
    RemoveWithCompanions(partial);
    std::error_code error;
    fs::copy_file(backup, partial, fs::copy_options::overwrite_existing, error);
    if (error) {
        RemoveWithCompanions(partial);
        throw StoreOpenError("store: cannot copy the backup " + QuotedPath(backup) + " to " + QuotedPath(partial) +
                             ": " + error.message());
    }
    Mark(partial, settings);
    Rename(partial, copy, "the copy");
    return copy;
}

// The plan carried out from wherever it stopped: what is left of the old save moves to the plan's
// name, file by file, then the copy (when there is one) takes the save's name, then the plan goes.
void Carry(const fs::path& save, const Plan& plan) {
    if (!plan.aside.empty()) {
        for (std::string_view suffix : {std::string_view(), SaveRestore::c_CompanionSuffixes[0],
                                        SaveRestore::c_CompanionSuffixes[1], SaveRestore::c_CompanionSuffixes[2]}) {
            const fs::path from = WithSuffix(save, suffix);
            if (!PathExists(from)) continue;
            const fs::path to = WithSuffix(plan.aside, suffix);
            // No sequence of ours leaves both: keep both as they are and say so.
            if (PathExists(to)) {
                throw StoreOpenError("store: both " + QuotedPath(from) + " and " + QuotedPath(to) +
                                     " are there; a restore cannot go on, nothing was moved");
            }
            // A stale -wal left beside the new save would be replayed into it.
            Rename(from, to, suffix.empty() ? "the save" : "the save's file");
        }
    }
    const fs::path copy = WithSuffix(save, SaveRestore::c_CopySuffix);
    if (!plan.backup.empty() && PathExists(copy)) Rename(copy, save, "the restored copy");
    RemovePlan(save);
}

SaveBackups::Backup Describe(const fs::path& backup, const SaveRestore::Settings& settings) {
    if (settings.backups) {
        if (std::optional<SaveBackups::Backup> found = settings.backups->FindFile(backup)) return *found;
    }
    return {0, backup, {}};
}

std::string Dated(const SaveBackups::Backup& backup) {
    return backup.number > 0 ? "the backup of " + backup.date.ToText() + " (" + QuotedPath(backup.file) + ")"
                             : "the copy of " + QuotedPath(backup.file);
}

// A copy that cannot take the save's place is put by, never deleted: an older build's copy may be
// the only one of that progress left.
void SetCopyAside(const fs::path& save, std::string_view why) {
    const fs::path copy = WithSuffix(save, SaveRestore::c_CopySuffix);
    const fs::path target = FreeAsideName(copy, "-unused");
    Rename(copy, target, "the copy");
    Log::Warning("store: " + std::string(why) + "; moved the copy " + QuotedPath(copy) + " to " + QuotedPath(target));
}

}  // namespace

// --- The entry points ---

std::optional<SaveBackups::Backup> SaveRestore::NewestGood(const SaveBackups& backups) {
    for (const SaveBackups::Backup& backup : backups.List()) {
        const SqliteStoreBackend::Inspection inspection = SqliteStoreBackend::Inspect(backup.file);
        if (inspection.state == State::Good) return backup;
        Log::Warning("store: the backup " + QuotedPath(backup.file) + " cannot replace the save (" + inspection.reason +
                     ")");
    }
    return std::nullopt;
}

fs::path SaveRestore::MoveAside(const fs::path& save, std::string_view tag) {
    const Plan plan{FreeAsideName(save, tag), {}};
    WritePlan(save, plan);
    Carry(save, plan);
    return plan.aside;
}

std::optional<fs::path> SaveRestore::PutInPlace(const SaveBackups::Backup& backup, const fs::path& save,
                                                std::string_view tag, const Settings& settings) {
    MakeCopy(backup.file, save, settings);
    if (settings.backups) {
        if (std::optional<std::string> failure = settings.backups->Protect(backup)) {
            Log::Warning("store: the backup " + QuotedPath(backup.file) + " may be rotated out: " + *failure);
        }
    }
    const bool hasSave = PathExists(save) || HasCompanions(save);
    const Plan plan{hasSave ? FreeAsideName(save, tag) : fs::path(), backup.file};
    WritePlan(save, plan);
    Carry(save, plan);
    return hasSave ? std::optional<fs::path>(plan.aside) : std::nullopt;
}

SaveRestore::Outcome SaveRestore::FinishInterrupted(const fs::path& save, const Settings& settings) {
    // A copy cut short is never used: its backup is still there.
    RemoveWithCompanions(WithSuffix(save, c_PartialSuffix));
    const fs::path copy = WithSuffix(save, c_CopySuffix);
    Outcome outcome;
    if (std::optional<Plan> plan = ReadPlan(save)) {
        if (!plan->aside.empty()) outcome.movedAsideTo = plan->aside;
        // The copy took the save's name before only the plan's removal was left: the save is it.
        const bool isCopyInPlace = !plan->backup.empty() && !PathExists(copy) && PathExists(save);
        if (!isCopyInPlace && PathExists(copy) && !IsGood(copy)) {
            SetCopyAside(save, "the copy of a stopped restore is damaged");
        }
        const bool hasCopy = isCopyInPlace || PathExists(copy);
        if (isCopyInPlace) {
            RemovePlan(save);
        } else {
            Carry(save, *plan);
        }
        if (hasCopy) {
            outcome.restoredFrom = Describe(plan->backup, settings);
            Log::Warning("store: finished the restore of " + QuotedPath(save) + " from " +
                         Dated(*outcome.restoredFrom) + " that a stopped game left half done" +
                         (plan->aside.empty() ? "" : "; the save it replaced is " + QuotedPath(plan->aside)));
            return outcome;
        }
        if (!plan->aside.empty()) {
            Log::Warning("store: finished moving the damaged save " + QuotedPath(save) + " to " +
                         QuotedPath(plan->aside) + ", which a stopped game left half done");
        }
    } else if (PathExists(copy)) {
        // An older build's restore stopped between its steps: the copy is whole or cut short.
        if (PathExists(save)) {
            SetCopyAside(save, "a restore stopped before it moved the save " + QuotedPath(save) + ", which stays");
            return outcome;
        }
        if (HasCompanions(save)) outcome.movedAsideTo = MoveAside(save, ".corrupt");
        if (IsGood(copy)) {
            Mark(copy, settings);
            Rename(copy, save, "the restored copy");
            outcome.restoredFrom = SaveBackups::Backup{0, copy, {}};
            Log::Warning("store: finished the restore of " + QuotedPath(save) + " from the copy a stopped game left");
            return outcome;
        }
        SetCopyAside(save, "the copy of a stopped restore is damaged");
    } else if (!PathExists(save) && HasCompanions(save)) {
        // The save moved and its log did not: the log must never meet a new save.
        outcome.movedAsideTo = MoveAside(save, ".corrupt");
        Log::Warning("store: the save " + QuotedPath(save) + " is missing beside its own files; moved them to " +
                     QuotedPath(*outcome.movedAsideTo));
    } else {
        return outcome;
    }

    // Something was being put back or moved aside and no save is there: the backups take its place.
    if (PathExists(save)) return outcome;
    const std::optional<SaveBackups::Backup> backup = settings.backups ? NewestGood(*settings.backups) : std::nullopt;
    if (!backup) {
        Log::Warning("store: no good backup for the save " + QuotedPath(save) +
                     " a stopped game left; a fresh save starts");
        return outcome;
    }
    PutInPlace(*backup, save, ".corrupt", settings);
    outcome.restoredFrom = backup;
    Log::Warning("store: the save " + QuotedPath(save) + " a stopped game left half restored started from " +
                 Dated(*backup));
    return outcome;
}

}  // namespace engine
