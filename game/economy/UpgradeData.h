// One upgrade track as authored in data/records/upgrades/: its tag, its highest level, the curve of
// what the next level costs, the curve of what the track gives at a level, and the texts the panels
// show. Read-only and shared: every zone built from the same records makes its own Upgrade from it,
// which adds the zone's level (kept in the save store).
//
// The reward curve's steps are the track's steps: they change the venue's decor and fill the panel's
// step bar. The step operations below are only meaningful when IsLeveled().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/Record.h"
#include "game/economy/CurveData.h"

namespace game {

class UpgradeData : public engine::Record {
    ENGINE_RECORD(UpgradeData)
public:
    static constexpr int c_NoMaxLevel = -1;
    static constexpr engine::Range<int32_t> c_MaxLevelRange{c_NoMaxLevel, 1'000'000};

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Tag", m_Tag);
        r.Field("m_MaxLevel", m_MaxLevel, c_MaxLevelRange);
        r.Field("m_CostData", m_CostData);
        r.Field("m_RewardData", m_RewardData);
        r.Field("m_AffectedByPrestigeMultiplier", m_AffectedByPrestigeMultiplier);
        r.Field("m_Title", m_Title);
        r.Field("m_Description", m_Description);
        r.Field("m_PreRewardDescription", m_PreRewardDescription);
        r.Field("m_Icon", m_Icon);
    }
    // Refuses an empty tag (it names the save key), a missing cost or reward curve, and a maximum
    // level below -1.
    void Validate(std::string_view file) const override;

    const std::string& GetTag() const { return m_Tag; }
    int GetMaxLevel() const { return m_MaxLevel; }
    // The highest level the track can hold: its maximum when it has one, and in any case the last
    // level whose price and reward are finite (floats end near 3.4E+38). A track without a maximum
    // ends there; a level read beyond it is held to it, so nothing ever shows or pays Infinity.
    int GetHighestLevel() const;

    // The price of going from `level` to `level` + 1.
    double GetCostByLevel(int level) const { return m_CostData->GetValue(level); }
    // What the track gives at `level`: a price, a period in seconds, a count of places...
    double GetRewardByLevel(int level) const { return m_RewardData->GetValue(level); }

    // --- Steps (of the reward curve) ---
    bool IsLeveled() const { return m_RewardData->HasSteps(); }
    std::pair<int, int> GetLimitsLevels(int level) const { return m_RewardData->GetLimitLevels(level); }
    int GetCurrentStepLevel(int level) const { return m_RewardData->GetCurrentStepLevel(level); }
    float GetCurrentBonus(int level) const { return m_RewardData->GetCurrentBonus(level); }
    bool IsNewStep(int level) const { return m_RewardData->IsNewStep(level); }

    // --- Texts ---
    // m_PreRewardDescription + the short format of the reward at `level`, times the current prestige
    // level's multiplier when the track is marked for it (the income's other factors are left out).
    std::string GetRewardText(int level) const;
    // The gain of the next level in parentheses: "(+2)", "(-0.5)" for a period that shrinks, "(0)".
    // Measured on the reward as GetRewardText shows it, prestige multiplier included.
    std::string GetNextRewardText(int level) const;
    // The icon's picture under the data folder: "textures/" + m_Icon + ".png"
    // ("Icons/Upgrades/Parking_Price" is textures/Icons/Upgrades/Parking_Price.png); "" without one.
    std::string GetIconSprite() const { return m_Icon.empty() ? std::string() : "textures/" + m_Icon + ".png"; }

    std::string m_Tag;  // category tag, e.g. "Parking_Slot"; prefixes the save key of the level
    int m_MaxLevel = c_NoMaxLevel;
    engine::RecordRef<CurveData> m_CostData;    // by the level before the purchase
    engine::RecordRef<CurveData> m_RewardData;  // by the current level
    bool m_AffectedByPrestigeMultiplier = false;
    std::string m_Title;                 // localisation key
    std::string m_Description;           // localisation key
    std::string m_PreRewardDescription;  // placed as written before the reward: an icon tag, a sign
    std::string m_Icon;                  // name of the track's icon image in the interface art

private:
    // The reward as the player reads it: times the prestige multiplier when the track is marked.
    double GetDisplayedReward(int level) const;
    int FindHighestLevel() const;

    // GetHighestLevel, found at its first use: a record never changes once loaded.
    mutable std::optional<int> m_HighestLevel;
};

}  // namespace game
