// Putting a backup in the place of a save, and moving a damaged save aside, as sequences that a
// process killed at any step leaves recoverable: the next open finishes them, or redoes them from
// the backups, before anything reads the save. SqliteStoreBackend::Open and the support tool's
// restore go through here.
//
// The files beside the save ("player.db"), in the order a restore makes them:
//   player.db.restoring.part   the backup being copied and marked; never used, removed at the next open
//   player.db.restoring        the whole, marked copy, ready to take the save's place
//   player.db.restore-plan     written once the copy is whole: the name the replaced save goes to
//                              and the backup the copy came from; removed once the copy is in place
// Then the save and its -wal, -shm and -journal are renamed to the plan's name one by one, and the
// copy is renamed to the save's. A damaged save with no backup to replace it is moved under a plan
// too, so that a kill between the save and its -wal never leaves that log to be replayed into the
// new save. Nothing is deleted but the partial copy and the plan.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/store/SaveBackups.h"

namespace engine {

class Store;

class SaveRestore {
public:
    struct Settings {
        // Where a replacement for a damaged or lost save is found; without them a fresh save starts.
        const SaveBackups* backups = nullptr;
        // Applied to every copy before it takes the save's place (the game dates it there), so no
        // launch ever runs on a restored save that does not know it was restored.
        std::function<void(Store&)> markCopy;
    };

    struct Outcome {
        // Where the save that was replaced or moved aside went (its companions beside it).
        std::optional<std::filesystem::path> movedAsideTo;
        // Set when a backup took the save's place.
        std::optional<SaveBackups::Backup> restoredFrom;
    };

    // Finishes a restore or a move aside that a stopped process left half done, from its plan, or
    // from what an older build left (a copy and no save, a -wal without its save); where the copy is
    // gone or damaged, the newest good backup takes the save's place. Logs what it did. Nothing
    // when nothing was interrupted. Throws StoreOpenError when a file cannot be moved.
    static Outcome FinishInterrupted(const std::filesystem::path& save, const Settings& settings);

    // Puts a marked copy of `backup` in the place of `save`, which moves aside with `tag` when it is
    // there; where it went, if it was. `settings.backups` keeps the backup out of their rotation
    // until a session has run on the restored save. Throws StoreOpenError.
    static std::optional<std::filesystem::path> PutInPlace(const SaveBackups::Backup& backup,
                                                           const std::filesystem::path& save, std::string_view tag,
                                                           const Settings& settings);

    // Moves `save` and its companions to the first free name save + tag + "-" + local time stamp
    // (then "-2", "-3"...). Throws StoreOpenError.
    static std::filesystem::path MoveAside(const std::filesystem::path& save, std::string_view tag);

    // The newest backup that passes the check, naming in the log each one passed over.
    static std::optional<SaveBackups::Backup> NewestGood(const SaveBackups& backups);

    // SQLite's files beside a database, moved with it.
    static constexpr std::string_view c_CompanionSuffixes[] = {"-wal", "-shm", "-journal"};
    static constexpr std::string_view c_PartialSuffix = ".restoring.part";
    static constexpr std::string_view c_CopySuffix = ".restoring";
    static constexpr std::string_view c_PlanSuffix = ".restore-plan";
};

}  // namespace engine
