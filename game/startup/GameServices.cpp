/*
 * Holds the game's constant table of scene services and puts the static services back to new.
 * Service<T> builds each row from a type: its name, what it owns, whether it is required, and two
 * plain function pointers that test for T without the reader knowing the type. SceneServices hands
 * the table out as a read-only view, and GameManager walks its head both to check a scene file
 * before loading and to check the live scene at Awake. A compile-time check guards the order that
 * this walk relies on. ResetGameServices stands apart: it touches state that outlives a scene, not
 * the table.
 */
#include "game/startup/GameServices.h"

#include <array>

#include "engine/core/SceneManager.h"
#include "engine/services/EngineServices.h"
#include "game/agents/AgentManager.h"
#include "game/agents/EmotionManager.h"
#include "game/core/AnalyticManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Localization.h"
#include "game/core/NotifManager.h"
#include "game/core/QualitySwitcher.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundService.h"
#include "game/decor/VisualManager.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/BonusView.h"
#include "game/interface/CurrencyView.h"
#include "game/interface/DebugManager.h"
#include "game/interface/FXView.h"
#include "game/interface/InputManager.h"
#include "game/interface/InterfaceView.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuMissionView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/interface/MissionView.h"
#include "game/interface/MonetizationManager.h"
#include "game/interface/OfflineEarningsView.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/ScriptTypeManager.h"
#include "game/interface/SettingsView.h"
#include "game/interface/SpeechView.h"
#include "game/interface/StackBonusView.h"
#include "game/interface/TextManager.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/MissionManager.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/LocalNotifications.h"
#include "game/services/TamberKit.h"
#include "game/startup/GameManager.h"
#include "game/widgets/FXManager.h"

namespace game {

namespace {

// Chooses the lookup at compile time: T::Instance() if T has it, then T::instance(), and otherwise
// a search of the current scene. Being a template with no parameters, it yields one ordinary
// function per type, whose address fits the isInScene pointer of a row.
template <class T>
bool IsInScene() {
    // The localisation spells its lookup as the design names it.
    if constexpr (requires { T::Instance(); }) {
        return T::Instance() != nullptr;
    } else if constexpr (requires { T::instance(); }) {
        return T::instance() != nullptr;
    } else {
        // A plain component, which nothing looks up.
        return engine::SceneManager::GetScene().FindFirst<T>() != nullptr;
    }
}

// Makes one row of the table. The lambda captures nothing, so it converts to a plain function
// pointer and the row can be a compile-time constant. Its dynamic_cast also accepts an object of a
// class derived from T, and answers false for a null object.
template <class T>
constexpr GameService Service(std::string_view owns, bool isRequired) {
    return {T::kTypeName, owns, isRequired, [](engine::Object* object) { return dynamic_cast<T*>(object) != nullptr; },
            &IsInScene<T>};
}

// Named values for the last argument of Service, so that a row says which group it belongs to
// instead of showing a bare true or false.
constexpr bool kRequired = true;
constexpr bool kOptional = false;

// The row order carries meaning: the required rows must stay together at the head, and missing
// services are reported in this order, so a scene lacking the camera and the agents reads
// "MainCamera, AgentManager". std::to_array deduces the size, so a new row needs no count changed.
constexpr auto kSceneServices = std::to_array<GameService>({
    // The start-up, in the order it reaches them, then the pause and the trips to the background.
    Service<CurrencyManager>("the balance, the income multiplier, payments", kRequired),
    Service<SaveManager>("every saved value of the game, through the store", kRequired),
    Service<ZoneManager>("the venues' groups, the total income, the cinema wing", kRequired),
    Service<MainCamera>("the camera: drag, glide, venue focus, follow", kRequired),
    Service<TutorialManager>("the new player's guided first minutes", kRequired),
    Service<InterfaceView>("the venue panel, where the tutorial has its purchases made", kRequired),
    Service<OfflineEarningsManager>("the earnings of an absence and their popup", kRequired),
    Service<PrestigeManager>("the prestige ladder and its multiplier", kRequired),
    Service<PrestigeView>("the prestige panel and its cards", kRequired),
    Service<SpeechView>("the guide's speech bubble", kRequired),
    Service<BonusManager>("the timed bonus offers and their cycle", kRequired),
    Service<MissionManager>("the missions: progress, shown entries, claims", kRequired),
    Service<MainMenuView>("the menu column and its prestige badge", kRequired),
    Service<BonusStackable>("the stackable boost and its saved time", kRequired),
    Service<AgentManager>("every agent, the pause of agents, the road's generators", kRequired),
    // Optional: a scene without one shows or plays nothing of it.
    Service<GameManager>("the session: start-up, pause, background, reload", kOptional),
    Service<VisualManager>("the decor of the prestige level", kOptional),
    Service<EmotionManager>("the customers' emotion records, by type", kOptional),
    Service<SoundService>("sound effects and music", kOptional),
    Service<InputManager>("taps on the world", kOptional),
    Service<FXManager>("coin and banknote pop-ups", kOptional),
    Service<MonetizationManager>("rewarded videos", kOptional),
    Service<ScriptTypeManager>("typed texts", kOptional),
    Service<TextManager>("floating texts", kOptional),
    Service<Localization>("the language in use", kOptional),
    Service<CurrencyView>("the balance bar", kOptional),
    Service<FXView>("the coin burst over the screen", kOptional),
    Service<BonusView>("the timed bonuses' offer popup", kOptional),
    Service<StackBonusView>("the stackable boost's offer popup", kOptional),
    Service<MenuBonusView>("the bonus buttons at the left", kOptional),
    Service<MenuStackBonusView>("the boost's menu entry", kOptional),
    Service<MenuMissionView>("the missions button and badge", kOptional),
    Service<MissionView>("the missions panel", kOptional),
    Service<OfflineEarningsView>("the welcome-back popup", kOptional),
    Service<SettingsView>("the settings panel", kOptional),
    Service<AnalyticManager>("each period of play reported to the progression analytics", kOptional),
    Service<NotifManager>("local notifications kept cleared", kOptional),
    Service<DebugManager>("the debug options applied, and again at start", kOptional),
    // The launch scene's, kept across loads: found here once the game scene has loaded.
    Service<QualitySwitcher>("the device's quality profile, chosen once per run", kOptional),
});

// Looks for a required row after an optional one. With required, optional, required, the second
// row sets the flag and the third returns false.
constexpr bool RequiredComeFirst() {
    bool isPastRequired = false;
    for (const GameService& service : kSceneServices) {
        if (service.isRequired && isPastRequired) return false;
        // Once set, the flag stays set for the rest of the walk, however many rows follow.
        isPastRequired = isPastRequired || !service.isRequired;
    }
    return true;
}
// A required row placed too low would be left out of RequiredServices(), and its absence would go
// unreported; this stops the build instead.
static_assert(RequiredComeFirst(), "the required services open the list: RequiredServices() reads them from its head");

}  // namespace

// The view points at static storage, so callers may keep it for the whole run.
std::span<const GameService> SceneServices() {
    return kSceneServices;
}

// Covers the engine's services and the three game services that have a reset of their own. The
// installed localisation pool and sound bank are not among these calls: they belong to the boot
// that installed them.
void ResetGameServices() {
    engine::ResetEngineServices();
    AnalyticsLog::Reset();
    TamberKit::ResetConsent();
    LocalNotifications::Reset();
}

}  // namespace game
