#include "app/GameBoot.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/ExecutableFolder.h"
#include "engine/store/SqliteStoreBackend.h"
#include "game/core/Localization.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundService.h"
#include "game/progression/BonusManager.h"
#include "game/progression/MissionManager.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameManager.h"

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
        game::MissionManager::CheckScene(m_Data->scenes.back());
        game::TutorialManager::CheckScene(m_Data->scenes.back());
    }
    game::Localization::InstallPool(std::make_shared<const game::LocalizationPool>(
        game::LocalizationPool::Read(m_Settings.dataDir / c_LocalizationFileName)));
    game::SoundService::InstallBank(
        std::make_shared<const game::SoundBank>(game::SoundBank::ReadFolder(m_Settings.dataDir / c_SoundFolderName)));
    InstallSceneLoader();
    m_Lock.emplace(m_Settings.saveDir);
    OpenStore();
    game::AnalyticsLog::SetFile(m_Settings.saveDir / c_AnalyticsFileName);
    // Last, once nothing can throw: the decor of the prestige level is loaded by folder at run time
    // (VisualManager), and the destructor takes the libraries back.
    engine::DataLibraries::Install(&m_Data->libraries.records, &m_Data->libraries.templates);
}

GameBoot::~GameBoot() {
    // The scene it loaded goes before the store and the libraries it installed; the rest of the
    // engine (time, input) belongs to whoever drives the frames.
    engine::SceneManager::Reset();
    engine::DataLibraries::Install(nullptr, nullptr);
    CloseStore();
    game::Localization::InstallPool(nullptr);
    game::SoundService::InstallBank(nullptr);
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
    const engine::SaveBackups backups = GetBackups();
    engine::SqliteStoreBackend::OpenResult opened =
        engine::SqliteStoreBackend::Open(GetSaveFile(), {&backups, &GameBoot::MarkRestored});
    // The launch keeps a backup below, and so does anything that is about to wipe the save.
    opened.backend->KeepBackupsIn(backups);
    // The backend has logged where a broken save went and which backup replaced it; the player
    // hears of it with the interface.
    engine::Store::Install(std::make_unique<engine::Store>(std::move(opened.backend)));
    m_StoreConnection = engine::Store::ConnectToEngine();
    engine::Store& store = engine::Store::Get();
    if (m_Settings.spacesCommitsByWallClock) store.SpaceCommitsByWallClock(&engine::Store::SteadySeconds);
    // The backup it came from is the newest copy already (and is kept until a session has run).
    if (opened.restoredFrom) return;
    // An empty save has nothing to keep; copying it would only push a good backup out.
    if (store.Keys().empty()) return;
    if (std::optional<std::string> failure = store.KeepBackup()) {
        engine::Log::Warning("store: no backup was kept at this launch: " + *failure);
    }
}

void GameBoot::CloseStore() {
    m_StoreConnection.Disconnect();
    // Installing nothing commits and closes the save.
    engine::Store::Install(nullptr);
}

std::optional<std::string> GameBoot::SaveAtQuit() {
    engine::Store& store = engine::Store::Get();
    if (!store.Flush()) return "the last changes could not be saved: " + store.FailureReason();
    // A session ran on the save to its end: a backup it was restored from may rotate again.
    GetBackups().Release();
    return std::nullopt;
}

engine::SaveBackups GameBoot::BackupsOf(const std::filesystem::path& saveDir) {
    return engine::SaveBackups(saveDir / c_BackupFolderName, c_BackupStem);
}

void GameBoot::MarkRestored(engine::Store& store) {
    // Absent, the player never left the game before that backup: there is nothing to pay anyway,
    // and writing it would make a new player count as a returning one.
    if (!store.HasKey(game::SaveManager::c_LastDateTimeKey)) return;
    store.SetString(game::SaveManager::c_LastDateTimeKey, engine::Time::LocalNow().ToText());
    if (!store.Flush()) engine::Log::Error("store: " + store.FailureReason());
}

void GameBoot::ReopenStore() {
    CloseStore();
    OpenStore();
}

std::filesystem::path GameBoot::DefaultSaveDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say: it would put the save
    // wherever the game happened to be started from.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "cinema";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "cinema";
}

std::filesystem::path GameBoot::DefaultDataDir() {
    const std::optional<std::filesystem::path> folder = engine::platform::ExecutableFolder();
    if (!folder) throw std::runtime_error("cannot tell where the game is installed to find its data; give --data DIR");
    const std::filesystem::path data = (*folder / CINEMA_DATA_FROM_BINARY).lexically_normal();
    std::error_code ignored;
    if (!std::filesystem::is_directory(data, ignored)) {
        throw std::runtime_error("the game's data is not where it is installed ('" + data.string() +
                                 "' is no folder); give --data DIR");
    }
    return data;
}

}  // namespace app
