// The entry point of rewarded offers (double the offline earnings, accept a bonus). Every offer is
// granted as soon as the player accepts it: there is no video to watch.
#pragma once

#include <functional>

#include "game/core/SingletonMB.h"

namespace game {

class MonetizationManager : public SingletonMB<MonetizationManager> {
    ENGINE_COMPONENT(MonetizationManager)
public:
    // Calls `onComplete(true)` at once.
    static void ShowRewardedVideo(const std::function<void(bool)>& onComplete);
};

}  // namespace game
