// Everything the game needs before its first scene, for the window and the headless tools alike:
// the registered types, the authored data (checked whole before anything runs), the lock on the save
// folder (one game per save), the save store in it with its backups, the analytics log beside it, and
// the scene loader.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/SaveBackups.h"
#include "engine/store/SaveFolderLock.h"
#include "engine/store/Store.h"

namespace app {

struct BootSettings {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;
    // Frames faster than real time (the headless tools): space the save's frame commits by the
    // machine's clock as well.
    bool spacesCommitsByWallClock = false;
};

class GameBoot {
public:
    static constexpr const char* c_SaveFileName = "player.db";
    static constexpr const char* c_AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* c_LocalizationFileName = "localization.json";  // in the data folder
    static constexpr const char* c_BackupFolderName = "backups";
    static constexpr const char* c_BackupStem = "player";
    static constexpr const char* c_SoundFolderName = "sounds";  // in the data folder

    // Loads and checks the data, locks the save folder and opens the save. Throws engine::DataError
    // for bad data and std::runtime_error (engine::StoreOpenError) when the save folder cannot be
    // used or another game holds it.
    explicit GameBoot(BootSettings settings);
    // Commits and closes the save; a commit that fails here is only logged (see SaveAtQuit).
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Scenes load from the data read at boot; again after SceneManager::Reset (a relaunch).
    void InstallSceneLoader();
    // Closes the save and opens it again from disk, as a new process would.
    void ReopenStore();
    // Commits what is pending, as the last step of a session: the reason when it could not, for the
    // error line and the exit code the player must see. Once it could, a backup the save was
    // restored from rotates again.
    std::optional<std::string> SaveAtQuit();
    std::filesystem::path GetSaveFile() const { return m_Settings.saveDir / c_SaveFileName; }
    engine::SaveBackups GetBackups() const { return BackupsOf(m_Settings.saveDir); }

    static engine::SaveBackups BackupsOf(const std::filesystem::path& saveDir);
    // A save put back from a backup continues from the moment of the restore: the time since the
    // backup was lost, and paying offline earnings for it would pay for progress nobody keeps. The
    // restore applies it to its copy before the copy takes the save's place.
    static void MarkRestored(engine::Store& store);

    // The default save folder: $XDG_DATA_HOME/cinema, else ~/.local/share/cinema.
    static std::filesystem::path DefaultSaveDir();
    // The data folder installed with the game: CINEMA_DATA_FROM_BINARY (../share/cinema/data) from the
    // executable's folder, in the build tree too. Throws std::runtime_error when it is not there.
    static std::filesystem::path DefaultDataDir();

private:
    struct Data;
    void OpenStore();
    void CloseStore();

    BootSettings m_Settings;
    std::unique_ptr<Data> m_Data;
    // Before the store opens, released after it closed.
    std::optional<engine::SaveFolderLock> m_Lock;
    engine::Store::EngineConnection m_StoreConnection;
};

}  // namespace app
