#include "game/progression/BonusStackable.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/SaveManager.h"

namespace game {

void BonusStackable::OnUpdatePause(bool pause) {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    if (pause) {
        save->SetCurrentTimerStackBonus(m_CurrentCountdown);
        return;
    }
    m_BonusActive = false;
    const float saved = save->GetCurrentTimerStackBonus();
    // A clock set back makes the absence negative: it counts as no absence, or the boost would grow
    // by the time the clock went back (and switch itself on from nothing).
    const float elapsed = std::max(static_cast<float>(save->GetDiffTimeSpan().TotalSeconds()), 0.0f);
    // The cap also bounds a saved time that no accepted offer could have made.
    m_CurrentCountdown = std::clamp(saved - elapsed, 0.0f, Constants::StackBonus::c_MaxTime);
    m_BonusActive = m_CurrentCountdown > 0.0f;
}

}  // namespace game
