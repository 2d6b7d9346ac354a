#include "game/progression/BonusStackable.h"

#include <algorithm>
#include <cstdio>

#include "game/core/Constants.h"
#include "game/core/Port.h"
#include "game/core/SaveManager.h"
#include "game/progression/Bonus.h"
#include "game/progression/ProgressionViews.h"

namespace game {

namespace {

// "05:30": two-digit minutes and seconds, fractions dropped.
std::string FormatMenuTimer(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace

void BonusStackable::Reflect(engine::Reflector& r) {
    r.Field("m_Bonus", m_Bonus);
}

Bonus* BonusStackable::GetBonus() const {
    return m_Bonus.Get();
}

void BonusStackable::AddAdditionalTime() {
    m_CurrentCountdown = std::clamp(m_CurrentCountdown + Constants::StackBonus::c_AdditionalTimePerRV, 0.0f,
                                    Constants::StackBonus::c_MaxTime);
    RestartTimer();
}

void BonusStackable::ActivateBonus() {
    m_BonusActive = true;
    if (StackBonusMenu* menu = Port<StackBonusMenu>::Find()) menu->EnableTimer();
}

void BonusStackable::DeactivateBonus() {
    m_BonusActive = false;
    if (StackBonusMenu* menu = Port<StackBonusMenu>::Find()) menu->DisableTimer();
    if (StackBonusPopup* popup = Port<StackBonusPopup>::Find()) popup->RefreshTimer(0.0f, 0.0f);
}

void BonusStackable::RestartTimer() {
    StopRoutine(m_Timer);
    m_Timer = StartRoutine(StackBonusTimer());
}

engine::Routine BonusStackable::StackBonusTimer() {
    if (m_CurrentCountdown <= 0.0f) {
        DeactivateBonus();
        co_return;
    }
    ActivateBonus();
    while (m_CurrentCountdown > 0.0f) {
        if (StackBonusPopup* popup = Port<StackBonusPopup>::Find()) {
            popup->RefreshTimer(m_CurrentCountdown, m_CurrentCountdown / Constants::StackBonus::c_MaxTime);
        }
        if (StackBonusMenu* menu = Port<StackBonusMenu>::Find()) {
            menu->RefreshTimer(FormatMenuTimer(m_CurrentCountdown));
        }
        co_await engine::WaitRealSeconds{1.0f};
        m_CurrentCountdown -= 1.0f;
    }
    DeactivateBonus();
}

void BonusStackable::OnUpdatePause(bool pause) {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    if (pause) {
        StopRoutine(m_Timer);
        m_Timer = {};
        save->SetCurrentTimerStackBonus(m_CurrentCountdown);
        return;
    }
    DeactivateBonus();
    const float saved = save->GetCurrentTimerStackBonus();
    // A clock set back makes the absence negative: it counts as no absence, or the boost would grow
    // by the time the clock went back (and switch itself on from nothing).
    const float elapsed = std::max(static_cast<float>(save->GetDiffTimeSpan().TotalSeconds()), 0.0f);
    // The cap also bounds a saved time that no accepted offer could have made.
    m_CurrentCountdown = std::clamp(saved - elapsed, 0.0f, Constants::StackBonus::c_MaxTime);
    RestartTimer();
}

}  // namespace game
