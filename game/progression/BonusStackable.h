// The stackable income boost: its remaining time survives trips to the background (the time away
// counts against it). While it is on, customer income doubles (CurrencyManager::GetMultiplier). For
// now it keeps and restores that time and can be switched on and off; its countdown, its offer and
// its menu entry arrive with the bonuses work.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class BonusStackable : public SingletonMB<BonusStackable> {
    ENGINE_COMPONENT(BonusStackable)
public:
    void Start() override { OnUpdatePause(false); }

    // true: going to the background (save the remaining time); false: first frame or coming back.
    void OnUpdatePause(bool pause);
    bool IsActive() const { return m_BonusActive; }
    void ActivateBonus() { m_BonusActive = true; }
    void DeactivateBonus() { m_BonusActive = false; }
    float GetCurrentCountdown() const { return m_CurrentCountdown; }

private:
    float m_CurrentCountdown = 0.0f;
    bool m_BonusActive = false;
};

}  // namespace game
