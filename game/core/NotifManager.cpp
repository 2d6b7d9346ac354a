/*
 * Initialises local notifications at start and on each focus gain, where the
 * opened-from-notification check runs before initialising again.
 */
#include "game/core/NotifManager.h"

#include "engine/core/Log.h"
#include "game/services/LocalNotifications.h"

namespace game {

void NotifManager::Start() {
    LocalNotifications::Initialize(true);
}

void NotifManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (LocalNotifications::WasOpenedFromNotification()) engine::Log::Info("OPENED FROM NOTIF");
    LocalNotifications::Initialize(true);
}

}  // namespace game
