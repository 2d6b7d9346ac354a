#include "game/economy/UpgradeData.h"

#include <cmath>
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
}

double UpgradeData::GetDisplayedReward(int level) const {
    const double reward = GetRewardByLevel(level);
    if (!m_AffectedByPrestigeMultiplier) return reward;
    return reward * static_cast<double>(PrestigeMultiplierOrOne());
}

std::string UpgradeData::GetRewardText(int level) const {
    return m_PreRewardDescription + ExtensionInt::Format(GetDisplayedReward(level));
}

int UpgradeData::GetHighestLevel() const {
    if (!m_HighestLevel) m_HighestLevel = FindHighestLevel();
    return *m_HighestLevel;
}

// The curves grow (or shrink) steadily, so the finite levels are the ones below the first that is
// not: found by halving, a few dozen evaluations once per track.
int UpgradeData::FindHighestLevel() const {
    const auto isFinite = [this](int level) {
        return std::isfinite(GetCostByLevel(level)) && std::isfinite(GetRewardByLevel(level));
    };
    int high = m_MaxLevel == c_NoMaxLevel ? std::numeric_limits<int>::max() : m_MaxLevel;
    if (isFinite(high)) return high;
    // Level 0 counts as held whatever its values: there is no level below to fall back to.
    int low = 0;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (isFinite(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

std::string UpgradeData::GetNextRewardText(int level) const {
    // The highest level has no next one: nothing to gain (and no overflow).
    const int next = level < GetHighestLevel() ? level + 1 : level;
    const double gain = GetDisplayedReward(next) - GetDisplayedReward(level);
    // A loss keeps the minus sign the format gives it; no gain shows a bare 0.
    return "(" + std::string(gain > 0.0 ? "+" : "") + ExtensionInt::Format(gain) + ")";
}

}  // namespace game
