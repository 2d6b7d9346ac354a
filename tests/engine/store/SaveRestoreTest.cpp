// A restore stopped at any of its steps, by this build or an older one, is finished or redone at the
// next open: the player goes on from the newest good backup, marked as restored, and every file of
// the damaged save is kept aside (its -wal never meets the new save). Each case lays out the files a
// kill at one step leaves.
#include "engine/store/SaveRestore.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SaveBackups.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using engine::SaveBackups;
using engine::SaveRestore;
using engine::SqliteStoreBackend;
using engine::Store;

// Content that no real save has, so that IsKeptAside can recognise the damaged save by its bytes
// under whatever name it was put aside.
const std::string kDamaged(6000, '\x5a');
const std::string kOldLog = "the damaged save's log";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that is absent reads as an empty string, so a comparison with its old content also works
// when the file is gone.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Handed to Open, which runs it on the copy before that becomes the save. MakeCopy uses it too, to
// lay out a copy that was already marked.
void Mark(Store& store) {
    store.SetInt("restored", 1);
}

class SaveRestoreTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = testsupport::MakeTempFolder("save-restore-test");
        save = folder / "player.db";
        backups = SaveBackups(folder / "backups", "player");
        // Three launches with 1, 2 and 3 coins, then 4 played on that the damage takes.
        for (int coins = 1; coins <= 4; ++coins) {
            SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(save);
            const SqliteStoreBackend& backend = *opened.backend;
            Store store(std::move(opened.backend));
            store.SetInt("coins", coins);
            ASSERT_TRUE(store.Flush());
            // The fourth launch keeps no copy, so its 4 coins exist only in the save and go with
            // it; 3 is the most a restore can bring back.
            if (coins < 4) {
                ASSERT_EQ(backups.Keep(backend), std::nullopt);
            }
            // Moved on after the copy here, so the backups are dated 12:00, 13:00 and 14:00, and
            // the tests open the save at 16:00.
            GetClock().AdvanceSeconds(3600);
        }
        newest = backups.List().front();
    }
    void TearDown() override {
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }

    fs::path Copy() const { return WithSuffix(save, SaveRestore::c_CopySuffix); }
    fs::path Plan() const { return WithSuffix(save, SaveRestore::c_PlanSuffix); }
    // The name an earlier run would have chosen at 15:00. It differs from a name made at 16:00,
    // when the test opens the save, so the two cannot collide.
    fs::path Aside() const { return folder / "player.db.corrupt-20260115-150000"; }

    // The save as a kill finds it: damaged, with a log of its own.
    void DamageTheSave() const {
        WriteFile(save, kDamaged);
        WriteFile(WithSuffix(save, "-wal"), kOldLog);
    }
    // With isMarked the copy is as the present steps leave it; without, as an older build left it.
    void MakeCopy(const fs::path& to, bool isMarked) const {
        fs::copy_file(newest.file, to, fs::copy_options::overwrite_existing);
        if (!isMarked) return;
        // The store ends with this method, which closes the copy again before a case goes on.
        Store store(SqliteStoreBackend::OpenExisting(to));
        Mark(store);
        ASSERT_TRUE(store.Flush());
    }
    void WritePlan(const std::string& text) const { WriteFile(Plan(), text); }
    // Three lines: the name to put the save aside under, without its folder, the whole path of the
    // backup, and "end". The last line tells a whole plan from one cut off while it was written.
    std::string WholePlan() const { return Aside().filename().string() + "\n" + newest.file.string() + "\n" + "end\n"; }
    // The save is renamed first and its log second; withLog = false leaves the state between the
    // two, with the log still under the save's name.
    void MoveSaveAside(bool withLog) const {
        fs::rename(save, Aside());
        if (withLog) fs::rename(WithSuffix(save, "-wal"), WithSuffix(Aside(), "-wal"));
    }

    // Every file of the folder whose name holds `part`.
    std::vector<fs::path> FilesHolding(const std::string& part) const {
        // Looks only at the folder itself, not into the backups folder below it.
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }
    // Whether some file put aside holds exactly `bytes`.
    bool IsKeptAside(const std::string& bytes) const {
        // Searches by content, because files may be put aside under the name in the plan or under
        // one made at this open.
        for (const fs::path& file : FilesHolding(".corrupt-")) {
            if (ReadFile(file) == bytes) return true;
        }
        return false;
    }

    fs::path folder;
    fs::path save;
    SaveBackups backups{{}, {}};
    SaveBackups::Backup newest;
};

TEST_F(SaveRestoreTest, ARestoreStoppedAtAnyStepIsFinishedOrRedoneFromTheBackups) {
    struct Case {
        const char* step;
        std::function<void()> arrange;
        const char* logged;
    };
    // The first cases follow a restore in its order: copy the backup, mark it, write the plan,
    // move the save, move its log, rename the copy, remove the plan. The rest are a bad copy under
    // a good plan, the files of an older build, and a log left without its save.
    const Case cases[] = {
        {"killed while copying the backup",
         [&] {
             DamageTheSave();
             WriteFile(WithSuffix(save, SaveRestore::c_PartialSuffix), ReadFile(newest.file).substr(0, 1000));
         },
         "started from the backup of 2026-01-15 14:00:00"},
        {"killed once the copy was whole",
         [&] {
             // A whole copy without a plan means the save was never moved, so the damaged save
             // still stands under its own name.
             DamageTheSave();
             MakeCopy(Copy(), true);
         },
         "a restore stopped before it moved the save"},
        {"killed while writing the plan",
         [&] {
             DamageTheSave();
             MakeCopy(Copy(), true);
             // Only the first of the three lines, so the "end" that makes a plan whole is absent.
             WritePlan(Aside().filename().string() + "\n");
         },
         "removed the plan"},
        {"killed before the save moved",
         [&] {
             DamageTheSave();
             MakeCopy(Copy(), true);
             WritePlan(WholePlan());
         },
         "finished the restore"},
        {"killed between the save and its -wal",
         [&] {
             DamageTheSave();
             MakeCopy(Copy(), true);
             WritePlan(WholePlan());
             // The log still carries the save's name. It has to follow the save aside before the
             // copy takes that name, or SQLite would find it beside the new save.
             MoveSaveAside(false);
         },
         "finished the restore"},
        {"killed before the copy took the save's name",
         [&] {
             DamageTheSave();
             MakeCopy(Copy(), true);
             WritePlan(WholePlan());
             MoveSaveAside(true);
         },
         "finished the restore"},
        {"killed before the plan was removed",
         [&] {
             DamageTheSave();
             // The old save and its log must go first: MakeCopy writes to the save's own name and
             // opens a database there.
             MoveSaveAside(true);
             MakeCopy(save, true);
             WritePlan(WholePlan());
         },
         "finished the restore"},
        {"a whole plan whose copy is damaged",
         [&] {
             // The plan is whole, but following it would install a copy that cannot be read, so
             // the restore has to be made again from a backup.
             DamageTheSave();
             WriteFile(Copy(), kDamaged);
             WritePlan(WholePlan());
             MoveSaveAside(true);
         },
         "started from the backup of 2026-01-15 14:00:00"},
        {"an older build stopped after moving the save",
         [&] {
             DamageTheSave();
             MoveSaveAside(true);
             // No plan, and the copy is not marked. The check for "restored" below holds only if
             // this open marks it.
             MakeCopy(Copy(), false);
         },
         "from the copy a stopped game left"},
        {"an older build stopped between the save and its -wal",
         [&] {
             DamageTheSave();
             MoveSaveAside(false);
             MakeCopy(Copy(), false);
         },
         "from the copy a stopped game left"},
        {"an older build's copy was cut short",
         [&] {
             DamageTheSave();
             MoveSaveAside(true);
             WriteFile(Copy(), ReadFile(newest.file).substr(0, 1500));
         },
         "started from the backup of 2026-01-15 14:00:00"},
        {"the save went and its log stayed",
         [&] {
             DamageTheSave();
             // No save, copy or plan is left, only the log. An absent save alone would look like a
             // new player, so the log is the sign that one was lost.
             MoveSaveAside(false);
         },
         "is missing beside its own files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Lies beside the folder, not in it, so the recursive copy does not copy into itself.
        const fs::path kept = WithSuffix(folder, "-kept");
        fs::remove_all(kept);
        // SetUp runs once for all cases, so the folder is set aside before a case changes it. It
        // comes back under the same name, which keeps the paths in newest and backups valid.
        fs::copy(folder, kept, fs::copy_options::recursive);
        c.arrange();

        {
            // The scope closes the store before its files are read and the folder is replaced.
            engine::LogCapture log;
            SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(save, {&backups, &Mark});
            EXPECT_TRUE(opened.restoredFrom);
            const Store store(std::move(opened.backend));
            EXPECT_EQ(store.GetInt("coins"), 3) << "the newest backup's progress, never a new game";
            EXPECT_EQ(store.GetInt("restored"), 1) << "marked before it took the save's place";
            EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Lines());
        }
        EXPECT_TRUE(IsKeptAside(kDamaged)) << "the damaged save is kept";
        EXPECT_TRUE(IsKeptAside(kOldLog)) << "its log is kept, away from the new save";
        // Holds both when there is no log and when the new save has one of its own.
        EXPECT_NE(ReadFile(WithSuffix(save, "-wal")), kOldLog);
        EXPECT_FALSE(fs::exists(Copy()));
        EXPECT_FALSE(fs::exists(Plan()));
        EXPECT_FALSE(fs::exists(WithSuffix(save, SaveRestore::c_PartialSuffix)));
        EXPECT_EQ(backups.List().size(), 3u) << "backups are only read";

        // The next case starts from the same folder.
        fs::remove_all(folder);
        fs::rename(kept, folder);
    }
}

}  // namespace
