/*
 * Answers each request immediately with success, skipping an empty callback.
 */
#include "game/interface/MonetizationManager.h"

namespace game {

void MonetizationManager::ShowRewardedVideo(const std::function<void(bool)>& onComplete) {
    if (onComplete) onComplete(true);
}

}  // namespace game
