/*
 * Passes taps on the inner widget button on to OnClickUnlock and writes the price, countdown or
 * other text into the site's labels. Awake subscribes to the widget and OnDestroy unsubscribes.
 * The two label writers share a remembered price, so an unchanged price costs no text update.
 */
#include "game/venues/CinemaUnlockButton.h"

#include "game/core/Constants.h"
#include "game/core/ExtensionInt.h"

namespace game {

namespace {

// The label getters return a reference, so the empty result needs an object that outlives the
// call.
const std::string kNoText;

}  // namespace

void CinemaUnlockButton::Reflect(engine::Reflector& r) {
    r.Field("m_Canvas", m_Canvas);
    r.Field("m_Button", m_Button);
    r.Field("m_Price", m_Price);
    r.Field("m_ZoneButton", m_ZoneButton);
    r.Field("m_TextDescription", m_TextDescription);
}

// Dropping the earlier subscription first keeps a repeated Awake from raising OnClickUnlock twice
// per tap.
void CinemaUnlockButton::Awake() {
    StopListening();
    UIFullUpgradeButton* button = m_Button.Get();
    if (!button) return;
    const engine::Ref<CinemaUnlockButton> self(this);
    m_ClickToken = button->OnClick.Add([self] {
        if (self) self->OnClick();
    });
    m_ListenedButton = button;
}

void CinemaUnlockButton::OnDestroy() {
    StopListening();
}

// Removes the token from the button it was registered on, which m_Button may no longer point to.
// Token 0 means no subscription, so repeated calls do nothing.
void CinemaUnlockButton::StopListening() {
    if (UIFullUpgradeButton* button = m_ListenedButton.Get(); button && m_ClickToken != 0)
        button->OnClick.Remove(m_ClickToken);
    m_ListenedButton = nullptr;
    m_ClickToken = 0;
}

// The room asks again at every change of the balance; the price itself rarely moves.
void CinemaUnlockButton::RefreshPrice(double price) {
    if (m_ShownPrice == price) return;
    RefreshUnlockLabel(Constants::c_Coin + ExtensionInt::Format(price));
    // Must follow RefreshUnlockLabel, which clears the remembered price; stored before it, the
    // price would be lost and every refresh would rewrite the label.
    m_ShownPrice = price;
}

void CinemaUnlockButton::RefreshUnlockLabel(const std::string& text) {
    m_ShownPrice.reset();
    if (engine::TextLabel* label = m_Price.Get()) label->SetText(text);
}

void CinemaUnlockButton::RefreshDescription(const std::string& label) {
    if (engine::TextLabel* description = m_TextDescription.Get()) description->SetText(label);
}

void CinemaUnlockButton::OnClick() {
    OnClickUnlock.Raise();
}

void CinemaUnlockButton::ActivateCanvas(bool isShown) {
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->GetSceneObject().SetActive(isShown);
}

bool CinemaUnlockButton::IsShown() const {
    const engine::Canvas* canvas = m_Canvas.Get();
    return canvas && canvas->GetSceneObject().IsActiveInHierarchy();
}

bool CinemaUnlockButton::IsInteractable() const {
    const UIFullUpgradeButton* button = m_Button.Get();
    return button && button->IsInteractable();
}

const std::string& CinemaUnlockButton::GetLabel() const {
    const engine::TextLabel* label = m_Price.Get();
    return label ? label->GetText() : kNoText;
}

const std::string& CinemaUnlockButton::GetDescription() const {
    const engine::TextLabel* label = m_TextDescription.Get();
    return label ? label->GetText() : kNoText;
}

}  // namespace game
