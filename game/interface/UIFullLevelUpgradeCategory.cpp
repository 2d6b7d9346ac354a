#include "game/interface/UIFullLevelUpgradeCategory.h"

#include <string>

#include "engine/core/Culture.h"
#include "game/economy/Upgrade.h"

namespace game {

namespace {

// How far `level` is from `from` towards `to`; an empty band reads as empty rather than as NaN.
float Ratio(int level, int from, int to) {
    return to != from ? static_cast<float>(level - from) / static_cast<float>(to - from) : 0.0f;
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* target = label.Get()) target->SetText(std::move(text));
}

}  // namespace

void UIFullLevelUpgradeCategory::Init(game::Upgrade* upgrade) {
    // A fill cut short when the panel was hidden leaves its animated part half grown.
    if (FillbarUI* fill = m_FillBarUI.Get()) fill->ResetFill();
    UIFullUpgradeCategory::Init(upgrade);
    if (m_Upgrade && !m_Upgrade->IsMaxLevel()) QuickRefresh();
}

void UIFullLevelUpgradeCategory::OnClick() {
    if (!Buy()) return;
    if (m_Upgrade && !m_Upgrade->IsMaxLevel()) RefreshLevelBar();
}

void UIFullLevelUpgradeCategory::QuickRefresh() {
    if (!m_Upgrade) return;
    SetBonus(m_Upgrade->GetCurrentBonus());
    const auto [from, to] = m_Upgrade->GetLimitsLevel();
    const int level = m_Upgrade->GetLevel();
    SetText(m_LeftLevel, std::to_string(level));
    SetText(m_RightLevel, std::to_string(to));
    if (engine::Image* bar = m_FillBarLevel.Get()) bar->SetFillAmount(Ratio(level, from, to));
}

void UIFullLevelUpgradeCategory::RefreshLevelBar() {
    if (!m_Upgrade) return;
    const auto [from, to] = m_Upgrade->GetLimitsLevel();
    const auto [lastFrom, lastTo] = m_Upgrade->GetLastLimitsLevel();
    const int level = m_Upgrade->GetLevel();
    SetText(m_LeftLevel, std::to_string(level));
    SetText(m_RightLevel, std::to_string(to));
    SetBonus(m_Upgrade->GetCurrentBonus());
    FillbarUI* fill = m_FillBarUI.Get();
    if (!fill) return;
    if (level != lastTo) {
        fill->Fill(Ratio(level - 1, from, to), Ratio(level, from, to));
        return;
    }
    // The purchase reached a step: the old band fills up, then the bar starts the new band empty.
    engine::Ref<FillbarUI> bar(fill);
    fill->Fill(Ratio(level - 1, lastFrom, lastTo), 1.0f, [bar] {
        if (FillbarUI* again = bar.Get()) again->Fill(0.0f, 0.0f);
    });
}

void UIFullLevelUpgradeCategory::SetBonus(float percent) {
    SetText(m_Bonus, "+" + engine::Culture::FormatGeneral(percent * 50.0f) + "%");
}

}  // namespace game
