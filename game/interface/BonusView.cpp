/*
 * Lets one answer through per show of the bonus popup and runs the matching callback. Show clears
 * the answered flag, the first accept or decline sets it, and later taps return at once. Both
 * answers run their callback before Hide, which closes the view and lets the BonusManager resume
 * its bonuses.
 */
#include "game/interface/BonusView.h"

#include "game/core/Vibrations.h"
#include "game/interface/RewardedVideo.h"
#include "game/progression/BonusData.h"
#include "game/progression/BonusManager.h"

namespace game {

void BonusView::Reflect(engine::Reflector& r) {
    OfferPopupView::Reflect(r);
    r.Field("m_RewardDescription", m_RewardDescription);
}

void BonusView::Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
                     Action positiveCallback) {
    // Cleared before the base class shows the popup, so the buttons answer as soon as they appear.
    m_HasAnswered = false;
    OfferPopupView::Show(bonusData, reward, std::move(negativeCallback), std::move(positiveCallback));
}

void BonusView::RefreshInformations(const BonusData& bonusData, const std::string& reward) {
    OfferPopupView::RefreshInformations(bonusData, reward);
    if (engine::TextLabel* line = m_RewardDescription.Get()) line->SetText(reward);
}

void BonusView::WatchRV() {
    if (m_HasAnswered) return;
    // Set before the video is requested, so a second tap cannot claim the reward twice or decline
    // it meanwhile.
    m_HasAnswered = true;
    Vibrations::Haptic(HapticTypes::LightImpact);
    RewardedVideo::Show([this](bool isSuccess) {
        if (!isSuccess) return;
        if (m_LastPositiveCallback) m_LastPositiveCallback();
        Hide();
    });
    RewardedVideo::Refresh(m_RewardedVideoButton.Get());
}

void BonusView::Cancel() {
    if (m_HasAnswered) return;
    m_HasAnswered = true;
    if (m_LastNegativeCallback) m_LastNegativeCallback();
    Hide();
}

void BonusView::Hide() {
    View::Hide();
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (BonusManager* bonuses = BonusManager::Instance()) bonuses->ResumeBonuses();
}

}  // namespace game
