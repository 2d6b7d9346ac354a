#include "game/progression/BonusManager.h"

#include "engine/core/Time.h"

namespace game {

void BonusManager::Init() {
    m_IsInitialised = true;
}

}  // namespace game

namespace game {

void BonusManager::ForceEnd() {
    // The time scale is engine state and survives the reload; the speed-up bonus is what sets it.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace game
