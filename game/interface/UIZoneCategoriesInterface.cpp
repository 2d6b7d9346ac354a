/*
 * Tabs choose a track by its tag, and one detail area shows and buys the chosen track. Init binds
 * the tabs and the buy button, then selects the zone's first track; SelectCategory stores the tag
 * and refreshes. Refresh and Buy look the track up in m_Zone by that tag each time, so no track
 * pointer is kept between calls.
 */
#include "game/interface/UIZoneCategoriesInterface.h"

#include "game/economy/UpgradePurchase.h"

#include "engine/core/Culture.h"
#include "game/economy/Upgrade.h"
#include "game/economy/Zone.h"

namespace game {

void UIZoneCategoriesInterface::Init(Zone* zone) {
    UIZoneInterface::Init(zone);
    m_CurrentCategoryTag.clear();
    const std::vector<game::Upgrade*> tracks = zone ? zone->GetUpgrades() : std::vector<game::Upgrade*>{};
    for (size_t i = 0; i < m_CategoryButtons.size(); ++i) {
        UICategoryButton* button = m_CategoryButtons[i].Get();
        if (!button) continue;
        // Cleared before the range check, so a tab beyond the zone's tracks goes silent and a
        // repeated Init does not stack listeners.
        button->OnSelect.Clear();
        if (i >= tracks.size()) continue;
        button->Init(tracks[i]->GetTag(), tracks[i]->GetTitle());
        button->OnSelect.Add([this](const std::string& tag) { SelectCategory(tag); });
    }
    // The buy action follows the zone being shown, never an earlier one.
    if (UIUpgrade* layout = m_UpgradeLayout.Get()) {
        layout->OnSelect.Clear();
        layout->OnSelect.Add([this] { Buy(); });
    }
    if (!tracks.empty()) SelectCategory(tracks.front()->GetTag());
}

void UIZoneCategoriesInterface::SelectCategory(const std::string& tag) {
    m_CurrentCategoryTag = tag;
    Refresh();
}

void UIZoneCategoriesInterface::Refresh() {
    const Zone* zone = m_Zone.Get();
    const game::Upgrade* track = zone ? zone->GetUpgrade(m_CurrentCategoryTag) : nullptr;
    UIUpgrade* layout = m_UpgradeLayout.Get();
    // With no zone or no matching track, the area keeps what it last showed.
    if (!track || !layout) return;
    if (engine::TextLabel* description = layout->GetDescription()) description->SetText(track->GetDescription());
    if (engine::TextLabel* price = layout->GetPrice())
        price->SetText(engine::Culture::FormatGeneral(track->GetCurrentCost()));
    if (engine::Button* button = layout->GetButton())
        button->SetInteractable(!track->IsMaxLevel() && track->HaveEnoughCurrency());
}

void UIZoneCategoriesInterface::Buy() {
    Zone* zone = m_Zone.Get();
    const game::Upgrade* track = zone ? zone->GetUpgrade(m_CurrentCategoryTag) : nullptr;
    if (!track) return;
    // Copied before the purchase, since code that reacts to it may select another track and change
    // the member.
    const std::string tag = m_CurrentCategoryTag;
    if (UpgradePurchase::TryBuy(*zone, *track) == EPurchaseCheck::OK) OnSelectUpgrade.Raise(tag);
}

}  // namespace game
