// The zone panel in use: the leveled track on top (id 0) with its step bar, the two other tracks
// left (id 1) and right (id 2). A zone shown here has at least three tracks, the leveled one first;
// a zone with fewer shows the categories it can fill and logs the fault.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/interface/UIFullLevelUpgradeCategory.h"
#include "game/interface/UIFullUpgradeCategory.h"
#include "game/interface/UIZoneInterface.h"

namespace game {

class UIZoneFullLevelInterface : public UIZoneInterface {
    ENGINE_COMPONENT(UIZoneFullLevelInterface)
public:
    static constexpr int c_CategoryCount = 3;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_UpgradeLevelTop", m_UpgradeLevelTop);
        r.Field("m_UpgradeCategoryLeft", m_UpgradeCategoryLeft);
        r.Field("m_UpgradeCategoryRight", m_UpgradeCategoryRight);
    }

    void Init(Zone* zone) override;
    void Refresh() override;
    void MakeAllButtonsUnselectable() override;
    void MakeAllButtonsSelectable() override;
    void MakeButtonIDSelectable(int id) override;
    void ShowHandButton(int id) override;
    void HideHandButtons() override;

    void OnUpgrade(const std::string& tag) { OnSelectUpgrade.Raise(tag); }

    // The category of button `id`, or nullptr.
    UIFullUpgradeCategory* GetCategory(int id) const;

private:
    engine::Ref<UIFullLevelUpgradeCategory> m_UpgradeLevelTop;
    engine::Ref<UIFullUpgradeCategory> m_UpgradeCategoryLeft;
    engine::Ref<UIFullUpgradeCategory> m_UpgradeCategoryRight;
};

}  // namespace game
