// The publisher's in-game services behind one facade: the consent prompt, the session notices and
// custom analytics events. None of them blocks or calls back into the game. On our platform every
// call is one line of the analytics log.
#pragma once

#include <string_view>

#include "game/services/AnalyticsLog.h"

namespace game {

class TamberKit {
public:
    static constexpr std::string_view c_ServiceName = "TamberKit";

    // Shows the consent prompt when the player has not answered it yet.
    static void ShowGDPRBanner();
    static void OnGameStarted();
    static void OnGameFinished(float score);
    static void TrackCustomEvent(std::string_view eventName, const AnalyticsProperties& properties);
};

}  // namespace game
