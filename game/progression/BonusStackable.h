// The stackable income boost: each accepted offer adds five minutes, up to thirty, of doubled
// customer income (CurrencyManager::GetMultiplier). Its timer runs on real time; the remaining time
// is saved when the game goes to the background and restored, minus the time away, on return and
// at the first frame. Its popup is dressed by an authored bonus's data and reward line.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/IncomeFactors.h"
#include "game/core/SingletonMB.h"

namespace game {

class Bonus;

class BonusStackable : public SingletonMB<BonusStackable>, public StackBoostSource {
    ENGINE_COMPONENT(BonusStackable)
public:
    void Reflect(engine::Reflector& r) override;

    void Start() override { OnUpdatePause(false); }

    // The popup's accept: 300 s more, within [0, 1800], and the timer starts again.
    void AddAdditionalTime();
    // true: going to the background (save the remaining time); false: first frame or coming back.
    void OnUpdatePause(bool pause);
    bool IsActive() const override { return m_BonusActive; }
    void ActivateBonus();
    void DeactivateBonus();
    float GetCurrentCountdown() const { return m_CurrentCountdown; }
    // The bonus whose data and reward line dress the popup; only those are used.
    Bonus* GetBonus() const;

private:
    engine::Routine StackBonusTimer();
    void RestartTimer();

    engine::Ref<Bonus> m_Bonus;
    float m_CurrentCountdown = 0.0f;
    bool m_BonusActive = false;
    engine::RoutineHandle m_Timer;
};

}  // namespace game
