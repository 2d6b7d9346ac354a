/*
 * Keeps two counters and a one-shot flag in a single static state, and writes each initialisation
 * to the analytics log.
 */
#include "game/services/LocalNotifications.h"

#include <cstdint>
#include <utility>

#include "game/services/AnalyticsLog.h"

namespace game {

namespace {

struct NotificationState {
    bool isOpenedFromNotification = false;
    int initializeCount = 0;
    int clearCount = 0;
};

NotificationState& State() {
    static NotificationState state;
    return state;
}

}  // namespace

void LocalNotifications::Initialize(bool cancelAllPending) {
    // AnalyticsValue has no bool alternative, so the flag is logged as 1 or 0.
    AnalyticsLog::Write(c_ServiceName, "Initialize",
                        {{"cancelAllPending", static_cast<int32_t>(cancelAllPending ? 1 : 0)}});
    NotificationState& state = State();
    ++state.initializeCount;
    if (cancelAllPending) ++state.clearCount;
}

bool LocalNotifications::WasOpenedFromNotification() {
    // Reads and clears in one step: after one OpenFromNotification, two questions in a row answer
    // true, then false.
    return std::exchange(State().isOpenedFromNotification, false);
}

void LocalNotifications::OpenFromNotification() {
    State().isOpenedFromNotification = true;
}

int LocalNotifications::GetInitializeCount() {
    return State().initializeCount;
}

int LocalNotifications::GetClearCount() {
    return State().clearCount;
}

void LocalNotifications::Reset() {
    // Log lines already written stay.
    State() = {};
}

}  // namespace game
