// The top category of a zone's panel, for the leveled track: besides what every category shows, a
// bar from the current step to the next with the level on its left and the next step's level on its
// right, and the bonus the next step brings ("+100%" for a doubling). A purchase animates the bar; a
// purchase that reaches a step fills it and then starts it empty for the new band.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/UIFullUpgradeCategory.h"
#include "game/widgets/FillbarUI.h"

namespace game {

class UIFullLevelUpgradeCategory : public UIFullUpgradeCategory {
    ENGINE_COMPONENT(UIFullLevelUpgradeCategory)
public:
    void Reflect(engine::Reflector& r) override {
        UIFullUpgradeCategory::Reflect(r);
        r.Field("m_FillBarLevel", m_FillBarLevel);
        r.Field("m_LeftLevel", m_LeftLevel);
        r.Field("m_RightLevel", m_RightLevel);
        r.Field("m_FillBarUI", m_FillBarUI);
        r.Field("m_Bonus", m_Bonus);
    }

    void Init(game::Upgrade* upgrade) override;
    void OnClick() override;

    // The labels and the bar at the current level, without animation.
    void QuickRefresh();
    // After a purchase: the labels, and the bar animated from the level before.
    void RefreshLevelBar();
    // "+" and `percent` × 50: a next-step multiplier of 2 reads "+100%".
    void SetBonus(float percent);

private:
    engine::Ref<engine::Image> m_FillBarLevel;
    engine::Ref<engine::TextLabel> m_LeftLevel;
    engine::Ref<engine::TextLabel> m_RightLevel;
    engine::Ref<FillbarUI> m_FillBarUI;
    engine::Ref<engine::TextLabel> m_Bonus;
};

}  // namespace game
