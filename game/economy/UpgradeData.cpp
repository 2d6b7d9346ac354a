#include "game/economy/UpgradeData.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "game/core/ExtensionInt.h"
// Reward texts carry the prestige multiplier, as income does (docs/design.md, Money).
#include "game/core/IncomeFactors.h"

namespace game {

namespace {

float PrestigeMultiplierOrOne() {
    if (const std::optional<float> multiplier = CurrentPrestigeMultiplier()) return *multiplier;
    engine::Log::Error("UpgradeData : no prestige to read the reward multiplier from");
    return 1.0f;
}

}  // namespace

void UpgradeData::Validate(std::string_view file) const {
    const engine::JsonPath root;
    if (m_Tag.empty()) {
        throw engine::DataError(std::string(file), root / "m_Tag", "a track needs a tag: it names its save key");
    }
    if (!m_CostData) throw engine::DataError(std::string(file), root / "m_CostData", "a track needs a cost curve");
    if (!m_RewardData)
        throw engine::DataError(std::string(file), root / "m_RewardData", "a track needs a reward curve");
    if (m_MaxLevel < c_NoMaxLevel) {
        throw engine::DataError(std::string(file), root / "m_MaxLevel",
                                "the highest level is -1 (no limit) or 0 and more, not " + std::to_string(m_MaxLevel));
    }
}

double UpgradeData::GetDisplayedReward(int level) const {
    const double reward = GetRewardByLevel(level);
    if (!m_AffectedByPrestigeMultiplier) return reward;
    return reward * static_cast<double>(PrestigeMultiplierOrOne());
}

std::string UpgradeData::GetRewardText(int level) const {
    return m_PreRewardDescription + ExtensionInt::Format(GetDisplayedReward(level));
}

std::string UpgradeData::GetNextRewardText(int level) const {
    // The top of int has no next level: nothing to gain (and no overflow).
    const int next = level < std::numeric_limits<int>::max() ? level + 1 : level;
    const double gain = GetDisplayedReward(next) - GetDisplayedReward(level);
    // A loss keeps the minus sign the format gives it; no gain shows a bare 0.
    return "(" + std::string(gain > 0.0 ? "+" : "") + ExtensionInt::Format(gain) + ")";
}

}  // namespace game
