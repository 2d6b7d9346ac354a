// Everything the game needs before its first scene, for the window and the headless tools alike:
// the registered types, the authored data (checked whole before anything runs), the save store in
// the save folder, the analytics log beside it, and the scene loader.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/Store.h"

namespace app {

struct BootSettings {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;
};

class GameBoot {
public:
    static constexpr const char* c_SaveFileName = "player.db";
    static constexpr const char* c_AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* c_LocalizationFileName = "localization.json";  // in the data folder
    static constexpr const char* c_SoundFolderName = "sounds";                  // in the data folder

    // Loads and checks the data and opens the save. Throws engine::DataError for bad data and
    // std::runtime_error when the save folder cannot be used.
    explicit GameBoot(BootSettings settings);
    // Commits and closes the save.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Scenes load from the data read at boot; again after SceneManager::Reset (a relaunch).
    void InstallSceneLoader();
    // Closes the save and opens it again from disk, as a new process would.
    void ReopenStore();
    std::filesystem::path GetSaveFile() const { return m_Settings.saveDir / c_SaveFileName; }

    // The default save folder: $XDG_DATA_HOME/cinema, else ~/.local/share/cinema.
    static std::filesystem::path DefaultSaveDir();
    // The data folder the build was made from, unless told otherwise.
    static std::filesystem::path DefaultDataDir();

private:
    struct Data;
    void OpenStore();
    void CloseStore();

    BootSettings m_Settings;
    std::unique_ptr<Data> m_Data;
    engine::Store::EngineConnection m_StoreConnection;
};

}  // namespace app
