/*
 * Shows the time left on a stackable boost and turns the player's choice into the owner's stored
 * callbacks. An accept runs the positive one only once the rewarded video reports success, and
 * nothing here hides the popup then. A decline runs the negative one first and then hides.
 */
#include "game/interface/StackBonusView.h"

#include "game/core/Vibrations.h"
#include "game/interface/RewardedVideo.h"

namespace game {

void StackBonusView::Reflect(engine::Reflector& r) {
    OfferPopupView::Reflect(r);
    r.Field("m_Timer", m_Timer);
    r.Field("m_Fillbar", m_Fillbar);
}

std::string StackBonusView::FormatTimer(float totalSeconds) {
    // The fraction is cut off, and zero or less reads "0s". 330.9 becomes 330, then 330 / 60 = 5
    // and 330 % 60 = 30, giving "5m 30s".
    const int whole = totalSeconds > 0.0f ? static_cast<int>(totalSeconds) : 0;
    const int seconds = whole % 60;
    if (whole >= 60) return std::to_string(whole / 60) + "m " + std::to_string(seconds) + "s";
    return std::to_string(seconds) + "s";
}

void StackBonusView::RefreshTimer(float totalSeconds, float fillAmount) {
    if (engine::TextLabel* timer = m_Timer.Get()) timer->SetText(FormatTimer(totalSeconds));
    if (engine::Image* bar = m_Fillbar.Get()) bar->SetFillAmount(fillAmount);
}

void StackBonusView::WatchRV() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    RewardedVideo::Show([this](bool isSuccess) {
        if (isSuccess && m_LastPositiveCallback) m_LastPositiveCallback();
    });
    RewardedVideo::Refresh(m_RewardedVideoButton.Get());
}

void StackBonusView::Cancel() {
    if (m_LastNegativeCallback) m_LastNegativeCallback();
    Hide();
}

void StackBonusView::Hide() {
    View::Hide();
    Vibrations::Haptic(HapticTypes::LightImpact);
}

}  // namespace game
