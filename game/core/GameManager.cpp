/*
 * Sequences a play session across the other managers. Awake caches two of them and loads the
 * balance; Start then runs the start-ups in a fixed order, and the later stages hang on callbacks:
 * the tutorial's end starts prestige, whose callback starts the bonuses and the main menu.
 * Background notices close the session with a score and a saved date, and returning opens it again
 * with an offline earnings check, but only once Start has finished.
 */
#include "game/core/GameManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/agents/AgentManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/TutorialManager.h"
#include "game/services/TamberKit.h"

namespace game {

namespace {

// The balance as a score: truncated to a 32-bit integer, saturating at its limits.
int32_t SaturatedScore(double balance) {
    if (std::isnan(balance)) return 0;
    if (balance >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (balance <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(balance);
}

double Balance() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return currency ? currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) : 0.0;
}

}  // namespace

void GameManager::Awake() {
    m_DidStart = false;
    m_ZoneManager = ZoneManager::Instance();
    m_OfflineEarningManager = OfflineEarningsManager::Instance();
    // Loaded here rather than in Start, so the balance is in place before the zones and the
    // tutorial start up.
    CurrencyManager::Instance()->Init();
    m_Pause = false;
}

void GameManager::Start() {
    TamberKit::ShowGDPRBanner();
    m_ZoneManager->Init();
    MainCamera::Instance()->Init();
    TamberKit::OnGameStarted();
    // A returning player's tutorial ends inside this call, so prestige and the side systems are
    // ready before the offline earnings are offered.
    TutorialManager::Instance()->Init([this] { OnTutorialEnd(); });
    m_OfflineEarningManager->RetrieveOfflineEarnings();
    // Set last, so a return notice handled before this point skips the resume steps, which Start
    // performs itself.
    m_DidStart = true;
}

void GameManager::OnTutorialEnd() {
    TamberKit::TrackCustomEvent("TUTO_END", {{"TOTAL_TIME", GetTotalTimePlayed()}});
    // The callback holds a bare pointer to this object, which must still exist when the prestige
    // manager calls it.
    PrestigeManager::Instance()->Init([this] { InitSideSystems(); });
}

void GameManager::InitSideSystems() {
    BonusManager::Instance()->Init();
    MainMenuView::Instance()->Show();
}

void GameManager::OnApplicationPause(bool isInBackground) {
    // Placed ahead of both early returns, so the bonus hears of each change, even before the first
    // frame.
    BonusStackable::Instance()->OnUpdatePause(isInBackground);
    if (isInBackground) {
        SaveManager* save = SaveManager::Instance();
        save->AddCurrentTotalTime(static_cast<float>(engine::Time::RealTimeSinceStartup()));
        // The score is cut to a whole number first, then sent as a float, which is exact only up
        // to 16777216.
        TamberKit::OnGameFinished(static_cast<float>(SaturatedScore(Balance())));
        save->SetLastConnectionDate();
        return;
    }
    // A notice that arrives before the first frame has nothing to resume.
    if (!m_DidStart) return;
    TamberKit::OnGameStarted();
    m_OfflineEarningManager->RetrieveOfflineEarnings();
}

void GameManager::Pause() {
    // The flag serves code that polls IsGamePaused; the agents are told directly.
    m_Pause = true;
    AgentManager::Instance()->Pause();
}

void GameManager::Resume() {
    m_Pause = false;
    AgentManager::Instance()->Resume();
}

void GameManager::Reload() {
    engine::SceneManager::ReloadActiveScene();
}

float GameManager::GetTotalTimePlayed() const {
    return SaveManager::Instance()->GetCurrentTotalTime() + static_cast<float>(engine::Time::RealTimeSinceStartup());
}

}  // namespace game
