// The older zone panel, kept working but used nowhere in the scenes: a tab per track and one detail
// area (UIUpgrade) for the selected track, with its untranslated description, its price as a plain
// number and a buy button that is interactable only below the maximum and when affordable. The
// tutorial's selection and hand operations do nothing here.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/interface/UICategoryButton.h"
#include "game/interface/UIUpgrade.h"
#include "game/interface/UIZoneInterface.h"

namespace game {

class UIZoneCategoriesInterface : public UIZoneInterface {
    ENGINE_COMPONENT(UIZoneCategoriesInterface)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_CategoryButtons", m_CategoryButtons);
        r.Field("m_UpgradeLayout", m_UpgradeLayout);
    }

    // Gives the tabs their tracks, binds the buy button to this zone and selects the first track.
    void Init(Zone* zone) override;
    void Refresh() override;
    void SelectCategory(const std::string& tag);
    const std::string& GetCurrentCategoryTag() const { return m_CurrentCategoryTag; }

    void MakeAllButtonsUnselectable() override {}
    void MakeAllButtonsSelectable() override {}
    void MakeButtonIDSelectable(int /*id*/) override {}
    void ShowHandButton(int /*id*/) override {}
    void HideHandButtons() override {}

private:
    void Buy();

    std::vector<engine::Ref<UICategoryButton>> m_CategoryButtons;
    engine::Ref<UIUpgrade> m_UpgradeLayout;
    std::string m_CurrentCategoryTag;
};

}  // namespace game
