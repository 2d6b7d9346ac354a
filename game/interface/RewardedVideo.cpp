#include "game/interface/RewardedVideo.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/interface/MonetizationManager.h"
#include "game/interface/RewardedVideoButton.h"

namespace game {

void RewardedVideo::Refresh(engine::Button* accept) {
    if (!accept) return;
    // A video button refreshes itself (spinner hidden, button ready); a plain button is simply ready.
    if (RewardedVideoButton* video = accept->GetSceneObject().GetComponent<RewardedVideoButton>()) {
        video->Refresh();
        return;
    }
    accept->SetInteractable(true);
}

void RewardedVideo::Show(const std::function<void(bool)>& onComplete) {
    MonetizationManager::ShowRewardedVideo(onComplete);
}

}  // namespace game
