/*
 * Checks how the game opens, protects and closes its save folder. A GameBoot object stands for one
 * session: it holds the folder while it lives, backs up a save worth keeping as it starts, and
 * falls back on the newest backup when the save cannot be read. The tests therefore open and close
 * sessions by scope and move the fixture's clock between them, then look at the store, the log and
 * the backup list.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"
#include "game/core/SaveManager.h"
#include "support/EngineFixture.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using engine::Store;

class GameBootTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = testsupport::MakeTempFolder("game-boot-test");
    }
    void TearDown() override {
        fs::remove_all(m_Dir);
        EngineFixture::TearDown();
    }

    app::BootSettings Settings() const { return {CINEMA_DATA_DIR, SaveDir()}; }
    // A folder inside the temporary one that the fixture does not create, so the first boot starts
    // without a save.
    fs::path SaveDir() const { return m_Dir / "save"; }
    size_t BackupCount() const { return app::GameBoot::BackupsOf(SaveDir()).List().size(); }

    fs::path m_Dir;
};

TEST_F(GameBootTest, ASecondGameOnTheSameSaveFolderIsRefusedNamingIt) {
    // Held in an optional so that the first game can be ended below while the test goes on.
    std::optional<app::GameBoot> first(Settings());
    try {
        app::GameBoot second(Settings());
        ADD_FAILURE() << "two games on one save";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("'" + SaveDir().string() + "' is in use by another game"),
                  std::string::npos)
            << error.what();
    }
    // The folder is held for as long as the object lives, so ending the first game is enough for a
    // new one to start.
    first.reset();
    EXPECT_NO_THROW(app::GameBoot again(Settings()));
}

TEST_F(GameBootTest, ADamagedSaveContinuesFromTheNewestBackupAsOfTheMomentOfTheRestore) {
    {
        // Each block is one session, and a backup is made as a session starts, from what the one
        // before left. The second block therefore backs up "500" and the third "700", while "900"
        // is in no backup.
        app::GameBoot boot(Settings());
        Store::Get().SetString("0", "500");
        Store::Get().SetString(game::SaveManager::c_LastDateTimeKey, GetClock().Now().ToText());
    }
    EXPECT_EQ(BackupCount(), 0u) << "a save with nothing in it is not worth a backup";
    GetClock().AdvanceSeconds(3600);
    {
        app::GameBoot boot(Settings());
        Store::Get().SetString("0", "700");
    }
    GetClock().AdvanceSeconds(3600);
    {
        app::GameBoot boot(Settings());
        // Played after the last backup: this is what a damaged save loses.
        Store::Get().SetString("0", "900");
    }
    ASSERT_EQ(BackupCount(), 2u);
    // One byte in place of the database: the file exists but cannot be read as a save.
    std::ofstream(SaveDir() / app::GameBoot::c_SaveFileName, std::ios::trunc) << "x";

    GetClock().Set(engine::DateTime::FromCivil(2026, 1, 20, 8, 0, 0));
    engine::LogCapture log;
    app::GameBoot boot(Settings());
    EXPECT_EQ(Store::Get().GetString("0"), "700");
    // The clock began at 12:00 and moved on an hour twice, so the third session's backup is dated
    // 14:00.
    EXPECT_EQ(log.CountContaining("started from the backup of 2026-01-15 14:00:00"), 1);
    // No offline earnings for the days between the backup and the restore.
    game::SaveManager& save = GetScene().CreateObject("save").AddComponent<game::SaveManager>();
    // The backup held the date of the first session, 2026-01-15 12:00. Left so, the player would
    // be paid for four days and 20 hours away; the restore dates the save at its own moment, and
    // the difference is zero.
    EXPECT_EQ(save.GetLastConnectionDate().ToText(), "2026-01-20 08:00:00");
    EXPECT_EQ(save.GetDiffTimeSpan().TotalSeconds(), 0.0);
    EXPECT_EQ(BackupCount(), 2u) << "the restored backup is the newest copy already";
    const engine::SaveBackups backups = app::GameBoot::BackupsOf(SaveDir());
    EXPECT_EQ(backups.ProtectedFile(), backups.List().front().file) << "kept out of the rotation meanwhile";
    // Ending the session properly is what lifts the protection checked above.
    EXPECT_EQ(boot.SaveAtQuit(), std::nullopt);
    EXPECT_FALSE(backups.ProtectedFile()) << "a session ran on the restored save to its end";
}

// As a read-only save or a full disk does while the game runs: the quit's commit fails.
TEST_F(GameBootTest, AFailedCommitAtQuitIsReportedNamingTheSaveAndKeepsTheChangesPending) {
    const fs::path saveFile = SaveDir() / app::GameBoot::c_SaveFileName;
    // The file size limit holds for a whole process, so it is set in a child and cannot disturb
    // the other tests. The child reports through its exit code.
    const int code = testsupport::ExitCodeInChild([&] {
        app::GameBoot boot(Settings());
        Store::Get().SetString("0", "500");
        if (boot.SaveAtQuit()) return 1;
        Store::Get().SetString("0", "600");
        testsupport::LimitFileSize(1);
        const std::optional<std::string> failure = boot.SaveAtQuit();
        if (!failure || failure->find(saveFile.string()) == std::string::npos) return 2;
        testsupport::LiftFileSizeLimit();
        // Nothing is set again before this retry, so "600" can reach the file only if the failed
        // commit kept it pending.
        return boot.SaveAtQuit() ? 3 : 0;
    });
    EXPECT_EQ(code, 0) << "1 the first save failed, 2 the failure went unreported, 3 the retry failed";
    const engine::SqliteStoreBackend::Inspection saved = engine::SqliteStoreBackend::Inspect(saveFile);
    ASSERT_EQ(saved.state, engine::SqliteStoreBackend::Inspection::State::Good) << saved.reason;
    EXPECT_EQ(std::get<std::string>(saved.values.at("0")), "600");
}

TEST(GameBootSaveDirTest, OnlyAnAbsoluteXdgDataHomeMovesTheSave) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv. The
    // optional keeps a variable that was not set apart from one set to an empty text.
    const std::optional<std::string> previous = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const fs::path home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    struct Case {
        const char* xdg;
        fs::path expected;
    };
    // Only the first path is absolute; a relative or empty value falls back to the folder under
    // HOME.
    const Case cases[] = {{"/srv/data", "/srv/data/cinema"},
                          {"relative/data", home / ".local/share/cinema"},
                          {"", home / ".local/share/cinema"}};
    for (const Case& c : cases) {
        setenv("XDG_DATA_HOME", c.xdg, 1);
        EXPECT_EQ(app::GameBoot::DefaultSaveDir(), c.expected) << "XDG_DATA_HOME=" << c.xdg;
    }
    // The environment belongs to the whole process, so later tests must find it as it was,
    // including not set at all.
    if (previous) {
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
