/*
 * Dresses one bonus button from its record, then shows the gauge and countdown values it is
 * handed; it keeps no time of its own. Init comes first, since it stores the tag a tap sends to
 * the BonusManager and registers the click. Each widget is optional, and a missing one is simply
 * passed over.
 */
#include "game/interface/BonusButton.h"

#include "engine/render/Animator.h"
#include "game/core/Localization.h"
#include "game/progression/BonusData.h"
#include "game/progression/BonusManager.h"

namespace game {

void BonusButton::Init(const BonusData& bonusData) {
    m_BonusTag = bonusData.m_Tag;
    if (engine::Image* icon = m_Icon.Get()) icon->SetSprite(bonusData.m_MainIcon);
    if (engine::Image* gauge = m_FillGauge.Get()) gauge->SetColor(bonusData.m_ButtonColor);
    if (engine::Image* subIcon = m_SubIcon.Get()) {
        // Without a secondary icon the image is made fully transparent by its alpha of 0, while
        // its object stays active.
        const bool hasSubIcon = !bonusData.m_SecondaryIcon.empty();
        subIcon->SetSprite(bonusData.m_SecondaryIcon);
        subIcon->SetColor(hasSubIcon ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    }
    if (engine::TextLabel* caption = m_Caption.Get()) {
        caption->SetText(bonusData.m_Caption.empty() ? "" : Localization::Translate(bonusData.m_Caption));
        caption->GetSceneObject().SetActive(!bonusData.m_Caption.empty());
    }
    // Drops the earlier registration, so a button initialised twice still answers each tap once.
    StopListening();
    if (engine::Button* button = m_Button.Get()) m_ClickToken = button->OnClick().Add([this] { OnClick(); });
    m_ButtonActive = true;
    UpdateFillPercentage(0.0f);
    DeactivateTimer();
}

void BonusButton::OnDestroy() {
    StopListening();
}

void BonusButton::StopListening() {
    // Token 0 means nothing is registered. Resetting it makes a second call harmless, which
    // matters because both Init and OnDestroy come through here.
    if (engine::Button* button = m_Button.Get(); button && m_ClickToken != 0) button->OnClick().Remove(m_ClickToken);
    m_ClickToken = 0;
}

void BonusButton::OnClick() {
    // A successful tap leaves the flag down, so further taps do nothing until EnableButton or Init
    // raises it again.
    if (!m_ButtonActive) return;
    BonusManager* bonuses = BonusManager::Instance();
    // Cleared first: the popup may report back into this button while it opens.
    m_ButtonActive = false;
    // Refused (another popup is open): the button stays tappable.
    if (!bonuses || !bonuses->ShowPopup(m_BonusTag)) m_ButtonActive = true;
}

void BonusButton::ActivateTimer() {
    if (engine::Image* icon = m_Icon.Get()) {
        engine::SceneObject& iconObject = icon->GetSceneObject();
        if (engine::Animator* animator = iconObject.GetComponent<engine::Animator>()) {
            // The animator is stopped before the scale is reset, so that it cannot write a new
            // scale over the resting one.
            animator->SetEnabled(false);
            // The pulse stops at rest, not wherever it was.
            iconObject.SetLocalScale(glm::vec3(1.0f));
        }
    }
    if (engine::SceneObject* timer = m_TimerObject.Get()) timer->SetActive(true);
}

void BonusButton::DeactivateTimer() {
    // Hides the countdown only; the icon's animator stays as ActivateTimer left it.
    if (engine::SceneObject* timer = m_TimerObject.Get()) timer->SetActive(false);
}

void BonusButton::UpdateTimer(const std::string& timerText) {
    if (engine::TextLabel* text = m_TimerText.Get()) text->SetText(timerText);
}

void BonusButton::UpdateFillPercentage(float percentage) {
    if (engine::Image* gauge = m_FillGauge.Get()) gauge->SetFillAmount(percentage);
}

float BonusButton::GetFill() const {
    const engine::Image* gauge = m_FillGauge.Get();
    return gauge ? gauge->GetFillAmount() : 0.0f;
}

std::string BonusButton::GetTimerText() const {
    const engine::SceneObject* timer = m_TimerObject.Get();
    const engine::TextLabel* text = m_TimerText.Get();
    // Looks at the timer object's own active flag, so the text left from an earlier countdown is
    // not reported once the timer is hidden.
    if (!timer || !text || !timer->IsActiveSelf()) return "";
    return text->GetText();
}

}  // namespace game
