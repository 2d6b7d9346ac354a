// The accept control of an offer popup and the video behind it. Every offer is granted as soon as
// the player accepts it, so the control is always ready and the "video" completes at once with
// success. The bonus popups reach both only through here.
#pragma once

#include <functional>

namespace engine {
class Button;
}

namespace game {

struct RewardedVideo {
    RewardedVideo() = delete;

    // Makes the accept control ready to tap (an offer is always available).
    static void Refresh(engine::Button* accept);
    // Plays the offer's video and reports how it went: at once, with success.
    static void Show(const std::function<void(bool)>& onComplete);
};

}  // namespace game
