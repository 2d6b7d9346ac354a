// One upgrade track of one zone: the shared record (UpgradeData) bound to the zone's id. The level
// bought is its only state and lives in the save store under the tag + "_" + zone id
// ("Food&Drinks_SaleSpots_1"); every query reads it there, so two stands built from the same records
// keep separate levels and a prestige reset (which empties the store) returns every track to 0.
//
// Zones make one per track (Zone::Init) and buy through UpgradeLevel after spending the price; the
// zone follows OnNewStep (decor), missions follow OnUpgrade, panels read the texts and the step band.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/UpgradeData.h"

namespace game {

class SaveManager;

class Upgrade {
public:
    using NewStepEvent = engine::Event<const std::string&, int>;
    using UpgradeEvent = engine::Event<int>;

    // A purchase reached a step: the track's tag and the number of steps now reached (virtual ones
    // included). Raised after OnUpgrade.
    NewStepEvent OnNewStep;
    // After every purchase: the new level.
    UpgradeEvent OnUpgrade;

    // Looks up the save manager. `upgradeData` must outlive the track (records live as long as their
    // library).
    Upgrade(const UpgradeData& upgradeData, int zoneId);

    // --- The record ---
    const UpgradeData& GetUpgradeData() const { return *m_UpgradeData; }
    const std::string& GetTag() const { return m_UpgradeData->GetTag(); }
    int GetMaxLevel() const { return m_UpgradeData->GetMaxLevel(); }
    const std::string& GetTitle() const { return m_UpgradeData->m_Title; }
    const std::string& GetDescription() const { return m_UpgradeData->m_Description; }
    const std::string& GetIcon() const { return m_UpgradeData->m_Icon; }
    int GetZoneID() const { return m_ZoneID; }
    // tag + "_" + zone id.
    const std::string& GetSaveKey() const { return m_SaveKey; }

    // --- The level ---
    // The stored value as it is, negative included; 0 when absent.
    int RetrieveLevel() const;
    // The stored value held to the track's levels: 0 when below 0, the highest level above it.
    int GetLevel() const;
    // At the track's highest level: its maximum, or, without one, the last level whose price and
    // reward are finite.
    bool IsMaxLevel() const;
    // A stored level above the highest is written back as the highest, with a log line: a damaged
    // or edited save. Zones call it as they build their tracks.
    void HoldSavedLevel();

    // --- At the current level ---
    // The price of the next level.
    double GetCurrentCost() const { return m_UpgradeData->GetCostByLevel(GetLevel()); }
    // What the track gives now.
    double GetCurrendReward() const { return m_UpgradeData->GetRewardByLevel(GetLevel()); }
    std::string GetRewardText() const { return m_UpgradeData->GetRewardText(GetLevel()); }
    std::string GetNextRewardText() const { return m_UpgradeData->GetNextRewardText(GetLevel()); }
    // Whether the balance covers the price of the next level.
    bool HaveEnoughCurrency() const;

    // --- Steps ---
    bool IsLeveled() const { return m_UpgradeData->IsLeveled(); }
    bool IsNewStep() const { return m_UpgradeData->IsNewStep(GetLevel()); }
    int GetStepLevel() const { return m_UpgradeData->GetCurrentStepLevel(GetLevel()); }
    float GetCurrentBonus() const { return m_UpgradeData->GetCurrentBonus(GetLevel()); }
    // The step band the level is in.
    std::pair<int, int> GetLimitsLevel() const { return m_UpgradeData->GetLimitsLevels(GetLevel()); }
    // The band of the level before (of -1 at level 0): a panel animates the bar a purchase just filled.
    std::pair<int, int> GetLastLimitsLevel() const;

    // --- Buying ---
    // Stores level + `upgradeLevel` (at most the highest level), raises OnUpgrade with it, then
    // OnNewStep when the new level is exactly a step of a leveled track; a purchase that jumps over a
    // step raises no step event.
    // Spending the price is the zone's job. Fewer than one level is refused with a log line.
    void UpgradeLevel(int upgradeLevel);
    // Store `level` as it is, with no event (tools, debug options).
    void SetLevel(int level);
    void SaveLevel(int level);

private:
    SaveManager* GetSaveManager() const;

    const UpgradeData* m_UpgradeData;
    int m_ZoneID;
    std::string m_SaveKey;  // derived once: the tag and the zone id never change
    engine::Ref<SaveManager> m_SaveManager;
};

}  // namespace game
