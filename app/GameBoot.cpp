#include "app/GameBoot.h"

#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/SceneFile.h"
#include "engine/store/SqliteStoreBackend.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/Localization.h"
#include "game/progression/BonusManager.h"
#include "game/services/AnalyticsLog.h"

namespace app {

namespace {

// The launch scene and the game scene.
constexpr int kSceneCount = 2;

}  // namespace

struct GameBoot::Data {
    explicit Data(const std::filesystem::path& dataDir) : libraries(dataDir) {}

    game::GameLibraries libraries;
    std::vector<engine::SceneFile> scenes;
};

GameBoot::GameBoot(BootSettings settings)
    : m_Settings(std::move(settings)), m_Data(std::make_unique<Data>(m_Settings.dataDir)) {
    // Every scene is read and checked before anything runs: the game never starts half-loaded.
    for (int index = 0; index < kSceneCount; ++index) {
        const std::filesystem::path file = m_Settings.dataDir / "scenes" / (std::to_string(index) + ".json");
        m_Data->scenes.push_back(engine::SceneFile::Read(file, m_Data->libraries.templates));
        game::GameManager::CheckServices(m_Data->scenes.back());
        game::BonusManager::CheckScene(m_Data->scenes.back());
    }
    game::Localization::InstallPool(std::make_shared<const game::LocalizationPool>(
        game::LocalizationPool::Read(m_Settings.dataDir / c_LocalizationFileName)));
    InstallSceneLoader();
    OpenStore();
    game::AnalyticsLog::SetFile(m_Settings.saveDir / c_AnalyticsFileName);
    // Last, once nothing can throw: the decor of the prestige level is loaded by folder at run time
    // (VisualManager), and the destructor takes the libraries back.
    engine::DataLibraries::Install(&m_Data->libraries.records, &m_Data->libraries.templates);
}

GameBoot::~GameBoot() {
    engine::SceneManager::Reset();
    engine::DataLibraries::Install(nullptr, nullptr);
    CloseStore();
    game::Localization::InstallPool(nullptr);
    game::AnalyticsLog::Close();
}

void GameBoot::InstallSceneLoader() {
    engine::SceneManager::SetLoader([this](int index, engine::Scene& scene) {
        if (index < 0 || index >= static_cast<int>(m_Data->scenes.size())) {
            throw engine::DataError("scenes/" + std::to_string(index) + ".json", "", "there is no such scene");
        }
        m_Data->scenes[static_cast<size_t>(index)].PlaceIn(scene);
    });
}

void GameBoot::OpenStore() {
    engine::SqliteStoreBackend::OpenResult opened = engine::SqliteStoreBackend::Open(GetSaveFile());
    // The backend has logged where a broken save went; the player hears of it with the interface.
    engine::Store::Install(std::make_unique<engine::Store>(std::move(opened.backend)));
    m_StoreConnection = engine::Store::ConnectToEngine();
}

void GameBoot::CloseStore() {
    m_StoreConnection.Disconnect();
    // Installing nothing commits and closes the save.
    engine::Store::Install(nullptr);
}

void GameBoot::ReopenStore() {
    CloseStore();
    OpenStore();
}

std::filesystem::path GameBoot::DefaultSaveDir() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return std::filesystem::path(dataHome) / "cinema";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "cinema";
}

std::filesystem::path GameBoot::DefaultDataDir() {
    return CINEMA_DATA_DIR;
}

}  // namespace app
