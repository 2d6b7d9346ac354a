#include "game/interface/RewardedVideo.h"

#include "engine/ui/Button.h"

namespace game {

void RewardedVideo::Refresh(engine::Button* accept) {
    if (accept) accept->SetInteractable(true);
}

void RewardedVideo::Show(const std::function<void(bool)>& onComplete) {
    if (onComplete) onComplete(true);
}

}  // namespace game
