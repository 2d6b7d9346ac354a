// The missions button on screen, with its mark that says a shown mission can be claimed. Shown by
// the mission manager when the missions start; its button opens the mission panel.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/View.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class MenuMissionView : public View<MenuMissionView>, public MissionMenu {
    ENGINE_COMPONENT(MenuMissionView)
public:
    MenuMissionView() = default;

    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_Pastille", m_Pastille);
        r.Field("m_Button", m_Button);
    }

    void Awake() override;
    void OnDestroy() override;

    void Show() override { View<MenuMissionView>::Show(); }
    void ShowMissionView();
    void ShowPastille() override;
    void HidePastille() override;
    bool IsPastilleShown() const;
    engine::Button* GetButton() const { return m_Button.Get(); }

    engine::Ref<engine::SceneObject> m_Pastille;
    engine::Ref<engine::Button> m_Button;

private:
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
