/*
 * Gives a zone's first three tracks, in the zone's own order, to the top, left and right
 * categories. A category's OnSelect has two listeners: one tries the purchase on the zone, the
 * other passes the tag on through OnSelectUpgrade. Refresh updates what can be bought, or empties
 * the categories once the zone is gone. The tutorial operations reach the same categories by id
 * through GetCategory.
 */
#include "game/interface/UIZoneFullLevelInterface.h"

#include "game/economy/UpgradePurchase.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/economy/Zone.h"

namespace game {

UIFullUpgradeCategory* UIZoneFullLevelInterface::GetCategory(int id) const {
    switch (id) {
        case 0:
            return m_UpgradeLevelTop.Get();
        case 1:
            return m_UpgradeCategoryLeft.Get();
        case 2:
            return m_UpgradeCategoryRight.Get();
        default:
            // Callers skip a null category, so a tutorial call with an unknown id does nothing.
            return nullptr;
    }
}

void UIZoneFullLevelInterface::Init(Zone* zone) {
    UIZoneInterface::Init(zone);
    const std::vector<game::Upgrade*> tracks = zone ? zone->GetUpgrades() : std::vector<game::Upgrade*>{};
    if (zone && static_cast<int>(tracks.size()) < c_CategoryCount)
        engine::Log::Error("UIZoneFullLevelInterface : " + zone->GetSaveKey() + " has " +
                           std::to_string(tracks.size()) + " tracks, the panel shows 3");
    for (int id = 0; id < c_CategoryCount; ++id) {
        UIFullUpgradeCategory* category = GetCategory(id);
        if (!category) continue;
        // Without this, a press would also try to buy from the zone shown before.
        category->OnSelect.Clear();
        game::Upgrade* track = id < static_cast<int>(tracks.size()) ? tracks[static_cast<size_t>(id)] : nullptr;
        // Called even without a track, so a category filled by an earlier zone drops its old
        // pointer.
        category->Init(track);
        if (!track) continue;
        // The listener keeps a Ref and finds the track by tag at each click, so it relies on
        // neither the raw zone pointer nor the local list of tracks.
        engine::Ref<Zone> shown(zone);
        category->OnSelect.Add([shown](const std::string& tag) {
            Zone* target = shown.Get();
            if (const game::Upgrade* track = target ? target->GetUpgrade(tag) : nullptr)
                UpgradePurchase::TryBuy(*target, *track);
        });
        category->OnSelect.Add([this](const std::string& tag) { OnUpgrade(tag); });
    }
    // A hand shown for the previous zone does not carry over to this one.
    HideHandButtons();
}

void UIZoneFullLevelInterface::Refresh() {
    // Tracks live with their zone: a zone gone takes them from the categories.
    const bool isZoneGone = !m_Zone;
    for (int id = 0; id < c_CategoryCount; ++id) {
        UIFullUpgradeCategory* category = GetCategory(id);
        if (!category || !category->GetUpgrade()) continue;
        if (isZoneGone) {
            // Clears the stored pointer, which RefreshAvailability would otherwise dereference;
            // later refreshes then skip this category.
            category->Init(nullptr);
        } else {
            category->RefreshAvailability();
        }
    }
}

void UIZoneFullLevelInterface::MakeAllButtonsUnselectable() {
    for (int id = 0; id < c_CategoryCount; ++id) {
        if (UIFullUpgradeCategory* category = GetCategory(id)) category->Unselectable();
    }
}

void UIZoneFullLevelInterface::MakeAllButtonsSelectable() {
    for (int id = 0; id < c_CategoryCount; ++id) {
        if (UIFullUpgradeCategory* category = GetCategory(id)) category->Selectable();
    }
}

void UIZoneFullLevelInterface::MakeButtonIDSelectable(int id) {
    // The other categories keep their state, so calling this after MakeAllButtonsUnselectable
    // leaves just one button open to presses.
    if (UIFullUpgradeCategory* category = GetCategory(id)) category->Selectable();
}

void UIZoneFullLevelInterface::ShowHandButton(int id) {
    if (UIFullUpgradeCategory* category = GetCategory(id)) category->DisplayHand(true);
}

void UIZoneFullLevelInterface::HideHandButtons() {
    for (int id = 0; id < c_CategoryCount; ++id) {
        if (UIFullUpgradeCategory* category = GetCategory(id)) category->DisplayHand(false);
    }
}

}  // namespace game
