// The publisher's in-game services behind one facade: the consent prompt, the session notices and
// custom analytics events. None of them blocks or calls back into the game. On our platform every
// call is one line of the analytics log.
#pragma once

#include <functional>
#include <optional>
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

    // --- Privacy consent ---
    // Asks whether privacy regulation applies to this player. `handler` hears the answer: at once
    // when the kit knows it, else when it arrives (every handler waiting then hears it once).
    static void RequestGdprApplicability(std::function<void(bool applies)> handler);
    // Opens the kit's own privacy settings screen.
    static void ShowGDPRSettings();
    // The kit's answer arrives (from its servers on a phone; from the scenario runner here).
    static void ReceiveGdprApplicability(bool applies);
    // Unknown until it arrives.
    static std::optional<bool> GetGdprApplicability();
    // Forgets the answer and the waiting handlers (a fresh process, for tests).
    static void ResetConsent();
};

}  // namespace game
