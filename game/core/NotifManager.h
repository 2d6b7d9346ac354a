// Keeps the device's local notifications cleared: the game schedules none, so every start and every
// return to the foreground cancels whatever is pending, and a return from a tapped notification is
// logged ("OPENED FROM NOTIF"). No state of its own.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class NotifManager : public SingletonMB<NotifManager> {
    ENGINE_COMPONENT(NotifManager)
public:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace game
