/*
 * Passes taps on the entry to the bonus manager and shows or hides the time left. The timer's
 * object and its label are handled separately: enabling does not write a text, and refreshing does
 * not reveal it. The click listener lives from Awake to OnDestroy.
 */
#include "game/interface/MenuStackBonusView.h"

#include "game/progression/BonusManager.h"

namespace game {

void MenuStackBonusView::Awake() {
    View::Awake();
    if (engine::Button* button = m_Button.Get()) m_ClickToken = button->OnClick().Add([this] { OnClickButton(); });
}

void MenuStackBonusView::OnDestroy() {
    if (engine::Button* button = m_Button.Get(); button && m_ClickToken) button->OnClick().Remove(m_ClickToken);
    m_ClickToken = 0;
    View::OnDestroy();
}

void MenuStackBonusView::OnClickButton() {
    if (BonusManager* bonuses = BonusManager::Instance()) bonuses->ShowPopupStackable();
}

void MenuStackBonusView::EnableTimer() {
    if (engine::SceneObject* timer = m_TimerObject.Get()) timer->SetActive(true);
}

void MenuStackBonusView::DisableTimer() {
    if (engine::SceneObject* timer = m_TimerObject.Get()) timer->SetActive(false);
}

void MenuStackBonusView::RefreshTimer(const std::string& timer) {
    if (engine::TextLabel* text = m_Timer.Get()) text->SetText(timer);
}

// Hiding the timer leaves the label's text in place: after "12:30" and DisableTimer, this still
// returns "".
std::string MenuStackBonusView::GetTimerText() const {
    const engine::SceneObject* timer = m_TimerObject.Get();
    const engine::TextLabel* text = m_Timer.Get();
    if (!timer || !text || !timer->IsActiveSelf()) return "";
    return text->GetText();
}

}  // namespace game
