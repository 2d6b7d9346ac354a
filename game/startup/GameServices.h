// Every service of the game, one line each: the scene services (one component each in the game
// scene, reached through T::Instance()) with what they own and whether the start-up requires them,
// and the static services with their state. The engine's own are listed in
// engine/services/EngineServices.h. ResetGameServices() puts both back to new: the start-up, the
// headless game and every test fixture reset through it (or, below the game, through the engine's).
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Object.h"

namespace game {

struct GameService {
    std::string_view typeName;
    // What it owns, as a reader of this list needs it.
    std::string_view owns;
    // A game scene without it is refused at boot, and a game manager without it never starts.
    bool isRequired;
    bool (*accepts)(engine::Object*);
    bool (*isInScene)();
};

// The scene services, the required ones first in the order the start-up reaches them. The list
// itself is in GameServices.cpp.
std::span<const GameService> SceneServices();

// The static services, whose state outlives a scene:
//   AnalyticsLog   the analytics file, its counts and a test's capture   game/services/AnalyticsLog.h
//   TamberKit      the player's consent answer                           game/services/TamberKit.h
//   LocalNotifications  what the stand-in was asked and told              game/services/LocalNotifications.h
//   DebugOptions   the debug console's page (Current), with no state     game/interface/DebugOptions.h
//   Localization   the installed pool (the boot's, taken back by it)     game/core/Localization.h
//   SoundService   the installed sound bank (the boot's)                 game/core/SoundService.h
// and the ports' and singletons' cached lookups, which go stale with their scene by themselves.
void ResetGameServices();

}  // namespace game
