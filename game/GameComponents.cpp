/*
 * Lists the component types that the game's data files can create, one call per type, in the
 * registry the caller passes in. The two functions do not depend on each other and keep no state
 * here. A new component needs its header included above and a line in the group of its folder.
 */
#include "game/GameComponents.h"

#include "engine/ui/UIGroup.h"
#include "game/agents/AgentManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/Preload.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/TutorialManager.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // Engine components the game's scenes use.
    registry.Register<engine::UIGroup>();
    // --- core ---
    registry.Register<Preload>();
    registry.Register<GameManager>();
    registry.Register<SaveManager>();
    registry.Register<CurrencyManager>();
    // --- economy ---
    registry.Register<ZoneManager>();
    // --- agents ---
    registry.Register<AgentManager>();
    // --- progression ---
    registry.Register<TutorialManager>();
    registry.Register<OfflineEarningsManager>();
    registry.Register<PrestigeManager>();
    registry.Register<BonusManager>();
    registry.Register<BonusStackable>();
    // --- interface ---
    registry.Register<MainCamera>();
    registry.Register<MainMenuView>();
}

// Leaves the registry as it came, since no record type is listed. The parameter is unnamed because
// nothing reads it.
void RegisterGameRecords(engine::RecordRegistry&) {}

}  // namespace game
