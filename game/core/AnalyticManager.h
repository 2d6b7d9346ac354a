// Reports every period of play in the foreground to the progression analytics service: gaining the
// focus (the start-up, each return) starts "World_1", losing it (each departure) completes it, each
// with the balance of that moment as its score. A plain component of the game scene; no state.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class AnalyticManager : public engine::Component {
    ENGINE_COMPONENT(AnalyticManager)
public:
    static constexpr std::string_view c_ProgressionName = "World_1";

    void OnApplicationFocus(bool hasFocus) override;
    void OnStartSession();
    void OnEndSession();

    // A balance as the services' integer score: truncated to 32 bits, saturating at the limits
    // (NaN reads 0). The game-finished notice scores the same way.
    static int32_t ToScore(double balance);
    // The balance of the scene's currency manager as a score; 0 without one.
    static int32_t BalanceScore();
};

}  // namespace game
