// The main menu: shown once the side systems start. Its buttons open the prestige panel and the
// settings; a badge on the prestige button invites a prestige once every room of the level is open.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/View.h"
#include "game/venues/PrestigeInvitation.h"

namespace game {

class MainMenuView : public View<MainMenuView>, public PrestigeBadge {
    ENGINE_COMPONENT(MainMenuView)
public:
    MainMenuView() = default;

    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_PastillePrestige", m_PastillePrestige);
        r.Field("m_PrestigeButton", m_PrestigeButton);
        r.Field("m_SettingsButton", m_SettingsButton);
    }

    void Awake() override;

    void ShowPrestigeView();
    void ShowSettingsView();
    // Shows the badge on the prestige button. The cinema wing calls it when every room of the level
    // is open; nothing hides it again during the run, and a reload restores the authored state.
    void AddPastilleOnPresigeButton() override;
    // Whether the badge shows: every room of the level is open and a prestige is possible.
    bool IsPastillePrestigeShown() const;

    engine::Button* GetPrestigeButton() const { return m_PrestigeButton.Get(); }
    engine::Button* GetSettingsButton() const { return m_SettingsButton.Get(); }

protected:
    void OnDestroySpecific() override;

private:
    engine::Ref<engine::Image> m_PastillePrestige;
    engine::Ref<engine::Button> m_PrestigeButton;
    engine::Ref<engine::Button> m_SettingsButton;
    engine::EventToken m_PrestigeToken = 0;
    engine::EventToken m_SettingsToken = 0;
};

}  // namespace game
