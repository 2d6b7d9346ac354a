/*
 * Turns launch and period notices into log lines under one service name, with the status enum
 * written as text.
 */
#include "game/services/ProgressionAnalytics.h"

#include "game/services/AnalyticsLog.h"

namespace game {

void ProgressionAnalytics::Initialize() {
    AnalyticsLog::Write(c_ServiceName, "Initialize", {});
}

void ProgressionAnalytics::AddProgressionEvent(EProgressionStatus status, std::string_view progression, int32_t score) {
    const char* statusName = status == EProgressionStatus::Start ? "Start" : "Complete";
    // The log keeps the pairs in this order, so reordering them changes the written line.
    AnalyticsLog::Write(
        c_ServiceName, "Progression",
        {{"status", std::string(statusName)}, {"progression", std::string(progression)}, {"score", score}});
}

}  // namespace game
