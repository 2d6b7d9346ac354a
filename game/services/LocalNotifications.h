// The device's local notification package: it can be initialised with every pending notification
// cancelled, and tell whether the application was opened from one. The game schedules none of its
// own and only keeps them cleared (NotifManager).
//
// A desktop has no such package, so this is its stand-in: it records what it was asked (the counts
// below, and one line of the analytics log per call) and answers what a test or the runner told it.
#pragma once

#include <string_view>

namespace game {

class LocalNotifications {
public:
    static constexpr std::string_view c_ServiceName = "LocalNotifications";

    static void Initialize(bool cancelAllPending);
    // Whether the application came to the foreground from a tap on one of its notifications: asked
    // once per return, so the answer holds for the return it was given for.
    static bool WasOpenedFromNotification();

    // --- The stand-in ---
    // The next start or return comes from a tap on a notification: the next question says yes.
    static void OpenFromNotification();
    // How many times it was initialised, and how many of those cancelled every pending notification.
    static int GetInitializeCount();
    static int GetClearCount();
    static void Reset();
};

}  // namespace game
