// The progression analytics service: initialised at launch and told when each period of play
// starts and completes, with the balance as score. Its calls go to the analytics log.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class EProgressionStatus { Start, Complete };

class ProgressionAnalytics {
public:
    static constexpr std::string_view c_ServiceName = "ProgressionAnalytics";

    static void Initialize();
    static void AddProgressionEvent(EProgressionStatus status, std::string_view progression, int32_t score);
};

}  // namespace game
