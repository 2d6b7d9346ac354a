/*
 * Turns a track's stored level into the answers the game asks for, and writes new levels back.
 * Reads start at RetrieveLevel and pass through GetLevel, which holds the value to the track's
 * range before the record's curves are asked for a cost, reward or step. UpgradeLevel stores a
 * level and raises the events, while SetLevel and HoldSavedLevel store through SaveLevel and raise
 * none. Without a save manager a level reads as 0 and a write is dropped, with a log line.
 */
#include "game/economy/Upgrade.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"

namespace game {

Upgrade::Upgrade(const UpgradeData& upgradeData, int zoneId)
    : m_UpgradeData(&upgradeData),
      m_ZoneID(zoneId),
      m_SaveKey(upgradeData.GetTag() + "_" + std::to_string(zoneId)),
      m_SaveManager(SaveManager::Instance()) {}

// The method is const and the field is not mutable, so a manager found by the fallback is not kept
// and the lookup repeats at the next call.
SaveManager* Upgrade::GetSaveManager() const {
    if (SaveManager* save = m_SaveManager.Get()) return save;
    // A track built before the scene's save manager existed finds it at first use.
    SaveManager* save = SaveManager::Instance();
    if (!save) engine::Log::Error("Upgrade : no save manager for the level of " + m_SaveKey);
    return save;
}

int Upgrade::RetrieveLevel() const {
    const SaveManager* save = GetSaveManager();
    return save ? save->GetCurrentLevel(m_SaveKey) : 0;
}

int Upgrade::GetLevel() const {
    // With a highest level of 10, a stored 12 reads as 10 and a stored -3 as 0.
    return std::clamp(RetrieveLevel(), 0, m_UpgradeData->GetHighestLevel());
}

bool Upgrade::IsMaxLevel() const {
    return GetLevel() >= m_UpgradeData->GetHighestLevel();
}

void Upgrade::HoldSavedLevel() {
    const int stored = RetrieveLevel();
    const int highest = m_UpgradeData->GetHighestLevel();
    // A negative level passes here and stays in the store; GetLevel reads it as 0.
    if (stored <= highest) return;
    engine::Log::Warning("Upgrade : the saved level " + std::to_string(stored) + " of " + m_SaveKey +
                         " is above the track's highest, " + std::to_string(highest) + "; it loads at " +
                         std::to_string(highest));
    SaveLevel(highest);
}

bool Upgrade::HaveEnoughCurrency() const {
    const CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) {
        engine::Log::Error("Upgrade : no currency manager to pay " + m_SaveKey);
        return false;
    }
    return currency->HaveEnoughCurrency(ECurrency::PrimacyCurrency, GetCurrentCost());
}

std::pair<int, int> Upgrade::GetLastLimitsLevel() const {
    return m_UpgradeData->GetLimitsLevels(GetLevel() - 1);
}

void Upgrade::UpgradeLevel(int upgradeLevel) {
    if (upgradeLevel < 1) {
        engine::Log::Error("Upgrade : a purchase buys at least one level, not " + std::to_string(upgradeLevel) + " (" +
                           m_SaveKey + ")");
        return;
    }
    SaveManager* save = GetSaveManager();
    if (!save) return;
    // Saturates (in 64 bits, so a huge count cannot wrap) at the highest level.
    const int level = static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(GetLevel()) + upgradeLevel, m_UpgradeData->GetHighestLevel()));
    // Stored before the events, so a listener that calls GetLevel already sees the new level.
    save->SaveCurrentLevel(m_SaveKey, level);
    OnUpgrade.Raise(level);
    // The level just bought, not a re-read: a listener of OnUpgrade may have stored another one.
    if (IsLeveled() && m_UpgradeData->IsNewStep(level))
        OnNewStep.Raise(GetTag(), m_UpgradeData->GetCurrentStepLevel(level));
}

void Upgrade::SetLevel(int level) {
    SaveLevel(level);
}

void Upgrade::SaveLevel(int level) {
    if (SaveManager* save = GetSaveManager()) save->SaveCurrentLevel(m_SaveKey, level);
}

}  // namespace game
