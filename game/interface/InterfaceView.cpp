/*
 * Runs the upgrade panel between the player's input, the balance and the tutorial. Init subscribes
 * to the input, the money, the backdrop and the close button, and OnDestroySpecific undoes it with
 * the stored tokens. SelectUnlockZone opens the panel over the backdrop; Deselect is the full
 * close, while a world press or ClearLayout hides the panel alone. References are looked up at
 * each use, and a missing one turns that step into a no-op.
 */
#include "game/interface/InterfaceView.h"

#include "engine/ui/Button.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Vibrations.h"
#include "game/economy/Zone.h"
#include "game/interface/InputManager.h"
#include "game/interface/MainCamera.h"

namespace game {

void InterfaceView::Init() {
    View::Init();
    m_InputManager = InputManager::Instance();
    m_CurrencyManager = CurrencyManager::Instance();
    // The manager is kept in a member beside its token, so the handler is later removed from the
    // same object it was added to.
    if (InputManager* input = m_InputManager.Get()) m_ClickToken = input->OnClick.Add([this] { OnClick(); });
    if (CurrencyManager* currency = m_CurrencyManager.Get())
        m_MoneyToken =
            currency->OnRefreshMoney.Add([this](ECurrency type, double amount) { OnRefreshMoney(type, amount); });
    // The backdrop's press is bound here: the scene names the backdrop, whose button it is.
    if (engine::SceneObject* background = m_Background.Get()) {
        if (engine::Button* button = background->GetComponent<engine::Button>())
            m_BackgroundToken = button->OnPress().Add([this] { Deselect(); });
    }
    if (engine::Button* close = m_CloseButton.Get()) m_CloseToken = close->OnClick().Add([this] { Deselect(); });
    // The view starts closed and unlocked whatever state the scene's objects were authored in.
    SetBackgroundShown(false);
    HideExitTuto();
    m_LockView = false;
}

// The handlers capture `this`, so one left behind would call into a destroyed view. Each source is
// checked again because it may be missing by now.
void InterfaceView::OnDestroySpecific() {
    if (InputManager* input = m_InputManager.Get()) input->OnClick.Remove(m_ClickToken);
    if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->OnRefreshMoney.Remove(m_MoneyToken);
    if (engine::SceneObject* background = m_Background.Get()) {
        if (engine::Button* button = background->GetComponent<engine::Button>())
            button->OnPress().Remove(m_BackgroundToken);
    }
    if (engine::Button* close = m_CloseButton.Get()) close->OnClick().Remove(m_CloseToken);
}

// --- The panel ---

void InterfaceView::SelectUnlockZone(Zone* zone) {
    // Recorded before the panel is looked up, so GetSelectedZone answers even in a view without a
    // panel.
    m_SelectedZone = engine::Ref<Zone>(zone);
    UIZoneInterface* panel = m_ZoneViewUpgrade.Get();
    if (!panel) return;
    // Hiding first closes a panel still open for another zone. Init comes after Show and hands
    // over the new zone.
    panel->Hide();
    panel->Show();
    panel->Init(zone);
    SetBackgroundShown(true);
}

void InterfaceView::Refresh() {
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) panel->Refresh();
}

void InterfaceView::OnClick() {
    // The camera needs no call here: it listens to the same input event and leaves its focus
    // itself.
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) panel->Hide();
}

void InterfaceView::OnRefreshMoney(ECurrency /*currency*/, double /*amount*/) {
    // Every customer's payment changes the balance: a hidden panel is left alone (opening it
    // refreshes it whole), so the idle game builds no label texts while nobody looks.
    const UIZoneInterface* panel = m_ZoneViewUpgrade.Get();
    if (panel && panel->IsShown()) Refresh();
}

void InterfaceView::Deselect() {
    // The lock is tested before everything else, so a locked press gives no vibration and raises
    // no event either.
    if (m_LockView) return;
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) panel->Hide();
    // Called directly because InputManager drops a gesture that begins over the interface, so this
    // press never reaches the camera through its own subscription.
    if (MainCamera* camera = MainCamera::Instance()) camera->OnClick();
    SetBackgroundShown(false);
    // Raised last, so listeners find the panel told to hide, the camera released and the backdrop
    // off.
    OnExitMenu.Raise();
}

void InterfaceView::ClearLayout() {
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) panel->Hide();
}

// --- The tutorial's hooks ---

engine::Event<const std::string&>* InterfaceView::GetOnSelectUpgrade() {
    UIZoneInterface* panel = m_ZoneViewUpgrade.Get();
    return panel ? &panel->OnSelectUpgrade : nullptr;
}

void InterfaceView::MakeAllButtonUnselectable() {
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) panel->MakeAllButtonsUnselectable();
}

void InterfaceView::MakeAllButtonSelectable() {
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) {
        panel->MakeAllButtonsSelectable();
        // Takes away the hand that MakeButtonIDSelectable puts up, so lifting the restriction also
        // ends the pointing.
        panel->HideHandButtons();
    }
}

void InterfaceView::MakeButtonIDSelectable(int id) {
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) {
        panel->MakeButtonIDSelectable(id);
        panel->ShowHandButton(id);
    }
}

void InterfaceView::HideHandButtons() {
    if (UIZoneInterface* panel = m_ZoneViewUpgrade.Get()) panel->HideHandButtons();
}

void InterfaceView::ShowExitTuto() {
    if (engine::SceneObject* hint = m_ExitTuto.Get()) hint->SetActive(true);
}

void InterfaceView::HideExitTuto() {
    if (engine::SceneObject* hint = m_ExitTuto.Get()) hint->SetActive(false);
}

bool InterfaceView::IsExitTutoShown() const {
    const engine::SceneObject* hint = m_ExitTuto.Get();
    // Asks for the whole hierarchy, so an active hint under an inactive parent counts as not
    // shown.
    return hint && hint->IsActiveInHierarchy();
}

// Closing the panel does not clear this. After zone A is opened and closed, it still returns A
// while GetShownZone returns nullptr.
Zone* InterfaceView::GetSelectedZone() const {
    return m_SelectedZone.Get();
}

Zone* InterfaceView::GetShownZone() const {
    const UIZoneInterface* panel = m_ZoneViewUpgrade.Get();
    // The view can be hidden while its panel still counts as shown, so both are tested.
    if (!panel || !IsVisible() || !panel->IsShown()) return nullptr;
    return panel->GetZone();
}

void InterfaceView::SetBackgroundShown(bool isShown) {
    if (engine::SceneObject* background = m_Background.Get()) background->SetActive(isShown);
}

}  // namespace game
