// The zone panel's view: it opens a tapped venue's upgrade panel with a screen-wide backdrop under
// it, keeps the panel's buttons in step with the balance and closes it. A press on the backdrop (a
// tap outside the panel) closes the panel, releases the camera and raises OnExitMenu, unless the
// tutorial has locked the view; so does the panel's close button. A press on the world
// (InputManager::OnClick) only hides the panel.
// The tutorial also restricts the panel to one button, shows its hand and the hint at the close.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/ECurrency.h"
#include "game/core/View.h"
#include "game/economy/ZoneViews.h"
#include "game/interface/UIZoneInterface.h"
#include "game/progression/TutorialViews.h"

namespace game {

class CurrencyManager;
class InputManager;
class Zone;

class InterfaceView : public View<InterfaceView>, public ZonePanel, public TutorialPanel {
    ENGINE_COMPONENT(InterfaceView)
public:
    // The player closed the panel.
    engine::Event<> OnExitMenu;

    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_ZoneViewUpgrade", m_ZoneViewUpgrade);
        r.Field("m_Background", m_Background);
        r.Field("m_ExitTuto", m_ExitTuto);
        r.Field("m_CloseButton", m_CloseButton);
    }

    void Init() override;

    // --- The panel ---
    // A tapped zone opens its panel (Zone::UpdateInterface).
    void SelectUnlockZone(Zone* zone) override;
    // After every purchase.
    void Refresh() override;
    // A press on the world.
    void OnClick();
    // The balance changed: a shown panel follows it.
    void OnRefreshMoney(ECurrency currency, double amount);
    // The backdrop's press: closes the panel unless locked.
    void Deselect();
    void ClearLayout();

    // --- The tutorial's hooks ---
    engine::Event<>& GetOnExitMenu() override { return OnExitMenu; }
    engine::Event<const std::string&>* GetOnSelectUpgrade() override;
    void LockMenu() override { m_LockView = true; }
    void UnlockMenu() override { m_LockView = false; }
    bool IsLocked() const { return m_LockView; }
    void MakeAllButtonUnselectable() override;
    void MakeAllButtonSelectable() override;
    void MakeButtonIDSelectable(int id) override;
    void HideHandButtons() override;
    void ShowExitTuto() override;
    void HideExitTuto() override;
    bool HasPanel() const override { return static_cast<bool>(m_ZoneViewUpgrade); }
    bool IsExitTutoShown() const;
    const engine::SceneObject* GetExitTuto() const { return m_ExitTuto.Get(); }

    // The zone of the last SelectUnlockZone, or nullptr.
    Zone* GetSelectedZone() const;
    // The zone whose panel is on screen, or nullptr.
    Zone* GetShownZone() const;
    UIZoneInterface* GetPanel() const { return m_ZoneViewUpgrade.Get(); }

protected:
    void OnDestroySpecific() override;

private:
    void SetBackgroundShown(bool isShown);

    engine::Ref<UIZoneInterface> m_ZoneViewUpgrade;
    engine::Ref<engine::SceneObject> m_Background;
    engine::Ref<engine::SceneObject> m_ExitTuto;
    engine::Ref<engine::Button> m_CloseButton;
    bool m_LockView = false;
    engine::Ref<Zone> m_SelectedZone;

    engine::Ref<InputManager> m_InputManager;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::EventToken m_ClickToken = 0;
    engine::EventToken m_MoneyToken = 0;
    engine::EventToken m_BackgroundToken = 0;
    engine::EventToken m_CloseToken = 0;
};

}  // namespace game
