#include "game/progression/BonusStackable.h"

#include <algorithm>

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
    const float elapsed = static_cast<float>(save->GetDiffTimeSpan().TotalSeconds());
    m_CurrentCountdown = std::max(saved - elapsed, 0.0f);
    m_BonusActive = m_CurrentCountdown > 0.0f;
}

}  // namespace game
