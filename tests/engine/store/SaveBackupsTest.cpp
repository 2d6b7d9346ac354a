/*
 * Checks the rotating backups of a save, and how a damaged save is replaced from them, on real
 * files in a temporary folder. PlayAndKeep plays one launch: it opens the save, commits a coin
 * count, moves the fixture's clock on and keeps a copy, so the coins tell which launch a backup
 * came from. Tests then overwrite the save or a backup with junk and open the save with the
 * backups at hand. The copies are dated by the fixture's clock, which makes file names and log
 * lines predictable.
 */
#include <filesystem>
#include <fstream>
#include <memory>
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
using engine::SqliteStoreBackend;
using engine::Store;
using State = SqliteStoreBackend::Inspection::State;

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before the caller goes on.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives -1 for a good save without coins, a value that no test stores.
int CoinsIn(const fs::path& file) {
    const SqliteStoreBackend::Inspection inspection = SqliteStoreBackend::Inspect(file);
    EXPECT_EQ(inspection.state, State::Good) << file << ": " << inspection.reason;
    const auto found = inspection.values.find("coins");
    return found == inspection.values.end() ? -1 : std::get<int32_t>(found->second);
}

class SaveBackupsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = testsupport::MakeTempFolder("save-backups-test");
        savePath = folder / "player.db";
        backups = SaveBackups(folder / "backups", "player");
    }
    void TearDown() override {
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }

    // Opens the save, writes `coins`, keeps a backup of it an hour after the previous one.
    void PlayAndKeep(int coins) {
        SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(savePath);
        // Taken before the pointer moves into the store. The backend itself stays where it is, and
        // the store owns it until this method returns.
        const SqliteStoreBackend& backend = *opened.backend;
        Store store(std::move(opened.backend));
        store.SetInt("coins", coins);
        ASSERT_TRUE(store.Flush());
        // Moved on before the copy is made, so the first copy is dated 13:00, not 12:00.
        GetClock().AdvanceSeconds(3600);
        ASSERT_EQ(backups.Keep(backend), std::nullopt);
    }

    fs::path folder;
    fs::path savePath;
    // Only a placeholder until SetUp knows the temporary folder and assigns the real one.
    SaveBackups backups{{}, {}};
};

TEST_F(SaveBackupsTest, TheLastFiveAreKeptNewestFirstWithTheirDatesAsStandaloneFiles) {
    fs::create_directories(backups.Folder());
    // A file that is no backup must be neither listed nor removed by the rotation.
    WriteFile(backups.Folder() / "notes.txt", "mine");
    for (int coins = 1; coins <= 7; ++coins) PlayAndKeep(coins);

    const std::vector<SaveBackups::Backup> list = backups.List();
    ASSERT_EQ(list.size(), 5u);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].file.string());
        // Number 1 is the newest. For i = 2 that means number 3 with 7 - 2 = 5 coins, dated 12 + 7
        // - 2 = 17:00.
        EXPECT_EQ(list[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(CoinsIn(list[i].file), 7 - static_cast<int>(i));
        // Taken after the 7th, 6th... hour from the fixture's 12:00.
        EXPECT_EQ(list[i].date.ToText(),
                  engine::DateTime::FromCivil(2026, 1, 15, 12 + 7 - static_cast<int>(i), 0, 0).ToText());
    }
    // One file each, at rest: no log, no shared memory, nothing left of the copying or the checks.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups.Folder())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is iterated in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    // The six digits in a name count on over all copies made, so after seven launches 3 to 7
    // remain. They are not the numbers of the list, where 1 is the newest.
    EXPECT_EQ(names,
              (std::vector<std::string>{"notes.txt", "player-000003-20260115-150000.db",
                                        "player-000004-20260115-160000.db", "player-000005-20260115-170000.db",
                                        "player-000006-20260115-180000.db", "player-000007-20260115-190000.db"}));
    EXPECT_EQ(backups.Find(2)->file, list[1].file);
    EXPECT_FALSE(backups.Find(6));
}

TEST_F(SaveBackupsTest, AClockSetBackDoesNotMakeTheNewestCopyTheOldest) {
    PlayAndKeep(1);
    // The second copy is dated 5 January 14:00, ten days before the first one, so an order by date
    // would list it last.
    GetClock().AdvanceSeconds(-10 * 24 * 3600.0);
    PlayAndKeep(2);
    EXPECT_EQ(CoinsIn(backups.List().front().file), 2);
}

TEST_F(SaveBackupsTest, ADamagedSaveStartsFromTheNewestBackupThatPassesTheCheck) {
    PlayAndKeep(1);
    PlayAndKeep(2);
    PlayAndKeep(3);
    const SaveBackups::Backup broken = backups.List().front();
    // Backup 1, with 3 coins, is now unusable. The next one is number 2, kept at 14:00 with 2
    // coins.
    WriteFile(broken.file, std::string(8192, '\x5a'));
    WriteFile(savePath, "x");

    engine::LogCapture log;
    SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(savePath, {&backups, {}});
    ASSERT_TRUE(opened.movedAsideTo);
    ASSERT_TRUE(opened.restoredFrom);
    EXPECT_EQ(opened.restoredFrom->number, 2);
    EXPECT_EQ(Store(std::move(opened.backend)).GetInt("coins"), 2);
    EXPECT_EQ(log.CountContaining("started from the backup of 2026-01-15 14:00:00"), 1);
    EXPECT_EQ(log.CountContaining(broken.file.string()), 1) << "the backup passed over is named";
    EXPECT_EQ(backups.List().size(), 3u) << "backups are only read";
}

TEST_F(SaveBackupsTest, TheBackupASaveWasRestoredFromOutlastsQuickLaunchesUntilASessionRanOnIt) {
    PlayAndKeep(1);
    PlayAndKeep(2);
    const SaveBackups::Backup source = backups.List().front();
    WriteFile(savePath, "x");
    {
        // The inner scope closes the restored save before PlayAndKeep opens it again.
        SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(savePath, {&backups, {}});
        ASSERT_EQ(opened.restoredFrom->file, source.file);
    }
    // The restore leaves its source protected, and Keep passes over it when it rotates until
    // Release is called.
    EXPECT_EQ(backups.ProtectedFile(), source.file);
    // Launches that each keep a copy and never get far enough to end a session.
    for (int launch = 0; launch < SaveBackups::c_KeptCount + 2; ++launch) PlayAndKeep(10 + launch);
    std::vector<SaveBackups::Backup> list = backups.List();
    EXPECT_EQ(list.size(), SaveBackups::c_KeptCount + 1u);
    EXPECT_EQ(list.back().file, source.file) << "the restored-from copy is still there, oldest";

    backups.Release();
    // The list is looked at after another Keep, since that is where old copies are rotated out.
    PlayAndKeep(20);
    list = backups.List();
    EXPECT_EQ(list.size(), SaveBackups::c_KeptCount + 0u);
    EXPECT_FALSE(backups.FindFile(source.file)) << "it rotates like any other once released";
}

TEST_F(SaveBackupsTest, WithoutAGoodBackupADamagedSaveStartsAFreshOneAndSaysSo) {
    // No backup was ever kept here, so there is nothing to start from.
    WriteFile(savePath, std::string(5000, '\x01'));
    engine::LogCapture log;
    SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(savePath, {&backups, {}});
    EXPECT_TRUE(opened.movedAsideTo);
    EXPECT_FALSE(opened.restoredFrom);
    EXPECT_TRUE(Store(std::move(opened.backend)).Keys().empty());
    EXPECT_EQ(log.CountContaining("started a fresh save (no good backup in"), 1);
}

TEST_F(SaveBackupsTest, InspectingJudgesASaveWithoutChangingAnything) {
    EXPECT_EQ(SqliteStoreBackend::Inspect(savePath).state, State::Missing);
    PlayAndKeep(5);
    const SqliteStoreBackend::Inspection good = SqliteStoreBackend::Inspect(savePath);
    EXPECT_EQ(good.state, State::Good);
    // PlayAndKeep stores only the coins.
    EXPECT_EQ(good.values.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "player.db-wal")) << "a closed save stays one file";

    WriteFile(savePath, "x");
    const SqliteStoreBackend::Inspection damaged = SqliteStoreBackend::Inspect(savePath);
    EXPECT_EQ(damaged.state, State::Damaged);
    EXPECT_NE(damaged.reason.find("too short"), std::string::npos) << damaged.reason;
    EXPECT_TRUE(fs::exists(savePath)) << "never moved by a look";
}

TEST_F(SaveBackupsTest, TheStoreKeepsABackupOfWhatItHoldsWhenAsked) {
    // Opened without backups, so this backend has no folder to keep a copy in until KeepBackupsIn
    // names one.
    SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(savePath);
    Store store(std::move(opened.backend));
    store.SetInt("coins", 7);
    EXPECT_EQ(store.KeepBackup(), "this save keeps no backups") << "none until it is told where";
    EXPECT_TRUE(backups.List().empty());

    SqliteStoreBackend::OpenResult reopened = SqliteStoreBackend::Open(folder / "other.db");
    reopened.backend->KeepBackupsIn(backups);
    Store other(std::move(reopened.backend));
    other.SetInt("coins", 9);  // pending: committed first, so the copy holds it
    EXPECT_EQ(other.KeepBackup(), std::nullopt);
    ASSERT_EQ(backups.List().size(), 1u);
    EXPECT_EQ(CoinsIn(backups.List().front().file), 9);
}

}  // namespace
