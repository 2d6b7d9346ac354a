// Runs the timed bonuses (speed-up, doubled revenues, VIP cars, cash gift). For now it only takes
// its start-up call; the bonuses work fills it in.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class BonusManager : public SingletonMB<BonusManager> {
    ENGINE_COMPONENT(BonusManager)
public:
    // Starts the bonuses. Called once the tutorial and prestige are ready.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }
    // Ends every running bonus at once, without a restart (a prestige calls it before the reset), so
    // that nothing a bonus changed outlives the scene: the time scale is back to 1.
    void ForceEnd();

private:
    bool m_IsInitialised = false;
};

}  // namespace game
