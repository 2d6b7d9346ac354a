#include "game/startup/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "game/agents/AgentManager.h"
#include "game/core/AnalyticManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/MissionManager.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/TutorialManager.h"
#include "game/services/TamberKit.h"

namespace game {

namespace {

// "MainCamera, AgentManager": the required services `isMissing` picks.
template <class IsMissing>
std::string MissingNames(IsMissing isMissing) {
    std::string names;
    for (const GameService& service : GameManager::RequiredServices()) {
        if (isMissing(service)) names += (names.empty() ? "" : ", ") + std::string(service.typeName);
    }
    return names;
}

}  // namespace

std::span<const GameService> GameManager::RequiredServices() {
    // The list holds its required services first.
    const std::span<const GameService> services = SceneServices();
    size_t required = 0;
    while (required < services.size() && services[required].isRequired) ++required;
    return services.first(required);
}

void GameManager::CheckServices(const engine::SceneFile& scene) {
    if (!scene.Holds(engine::RefTarget::Of<GameManager>())) return;
    const std::string missing = MissingNames([&scene](const GameService& service) {
        return !scene.Holds({&typeid(void), service.accepts});
    });
    if (missing.empty()) return;
    throw engine::DataError(
        scene.GetFile(), "",
        "the game's start-up needs a component of each of these types, and this scene has none: " + missing);
}

void GameManager::Awake() {
    m_DidStart = false;
    m_Pause = false;
    // A scene the boot did not check (a tool's, a test's) still never half-starts.
    const std::string missing = MissingNames([](const GameService& service) { return !service.isInScene(); });
    m_HasServices = missing.empty();
    if (!m_HasServices) {
        engine::Log::Error("GameManager : the scene has no " + missing + "; the game does not start");
        return;
    }
    m_ZoneManager = ZoneManager::Instance();
    m_OfflineEarningManager = OfflineEarningsManager::Instance();
    CurrencyManager::Instance()->Init();
}

void GameManager::Start() {
    if (!m_HasServices) return;
    TamberKit::ShowGDPRBanner();
    m_ZoneManager->Init();
    MainCamera::Instance()->Init();
    TamberKit::OnGameStarted();
    // A returning player's tutorial ends inside this call, so prestige and the side systems are
    // ready before the offline earnings are offered.
    TutorialManager::Instance()->Init([this] { OnTutorialEnd(); });
    m_OfflineEarningManager->RetrieveOfflineEarnings();
    // The absence is paid: a crash from here on counts from now, not from the last departure.
    SaveManager::Instance()->SetLastSeenDate();
    m_DidStart = true;
}

void GameManager::OnTutorialEnd() {
    TamberKit::TrackCustomEvent("TUTO_END", {{"TOTAL_TIME", GetTotalTimePlayed()}});
    PrestigeManager::Instance()->Init([this] { InitSideSystems(); });
}

void GameManager::InitSideSystems() {
    BonusManager::Instance()->Init();
    // After the bonuses: the missions need the zones, the prestige ladder and the balance, all ready.
    MissionManager::Instance()->Init();
    MainMenuView::Instance()->Show();
    // The stackable boost's entry comes with the side systems, beside the bonus menu.
    if (MenuStackBonusView* stackEntry = MenuStackBonusView::Instance()) stackEntry->Show();
}

void GameManager::OnApplicationPause(bool isInBackground) {
    if (!m_HasServices) return;
    BonusStackable::Instance()->OnUpdatePause(isInBackground);
    if (isInBackground) {
        SaveManager* save = SaveManager::Instance();
        save->AddCurrentTotalTime(static_cast<float>(engine::Time::RealTimeSinceStartup()));
        TamberKit::OnGameFinished(static_cast<float>(AnalyticManager::BalanceScore()));
        save->SetLastConnectionDate();
        return;
    }
    // A notice that arrives before the first frame has nothing to resume.
    if (!m_DidStart) return;
    TamberKit::OnGameStarted();
    m_OfflineEarningManager->RetrieveOfflineEarnings();
    SaveManager::Instance()->SetLastSeenDate();
}

void GameManager::Pause() {
    m_Pause = true;
    if (AgentManager* agents = AgentManager::Instance()) agents->Pause();
}

void GameManager::Resume() {
    m_Pause = false;
    if (AgentManager* agents = AgentManager::Instance()) agents->Resume();
}

void GameManager::Reload() {
    engine::SceneManager::ReloadActiveScene();
}

float GameManager::GetTotalTimePlayed() const {
    const SaveManager* save = SaveManager::Instance();
    return (save ? save->GetCurrentTotalTime() : 0.0f) + static_cast<float>(engine::Time::RealTimeSinceStartup());
}

}  // namespace game
