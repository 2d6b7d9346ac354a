#include "game/interface/StackBonusView.h"

#include "game/core/Vibrations.h"
#include "game/interface/OfferPopup.h"
#include "game/interface/RewardedVideo.h"
#include "game/progression/BonusData.h"

namespace game {

void StackBonusView::Reflect(engine::Reflector& r) {
    View::Reflect(r);
    r.Field("m_MainIcon", m_MainIcon);
    r.Field("m_SubIcon", m_SubIcon);
    r.Field("m_SubBackground", m_SubBackground);
    r.Field("m_VideoIcon", m_VideoIcon);
    r.Field("m_Title", m_Title);
    r.Field("m_Description", m_Description);
    r.Field("m_Timer", m_Timer);
    r.Field("m_Fillbar", m_Fillbar);
    r.Field("m_RewardedVideoButton", m_RewardedVideoButton);
    r.Field("m_DeclineButton", m_DeclineButton);
}

void StackBonusView::Awake() {
    View::Awake();
    Listen();
}

void StackBonusView::OnDestroy() {
    StopListening();
    View::OnDestroy();
}

void StackBonusView::Listen() {
    m_Answers.Listen(
        m_RewardedVideoButton.Get(), m_DeclineButton.Get(), [this] { WatchRV(); }, [this] { Cancel(); });
}

void StackBonusView::StopListening() {
    m_Answers.Stop(m_RewardedVideoButton.Get(), m_DeclineButton.Get());
}

void StackBonusView::Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
                          Action positiveCallback) {
    Vibrations::Haptic(HapticTypes::LightImpact);
    m_LastNegativeCallback = std::move(negativeCallback);
    m_LastPositiveCallback = std::move(positiveCallback);
    m_ShownTag = bonusData.m_Tag;
    RefreshInformations(bonusData, reward);
    if (engine::SceneObject* video = m_VideoIcon.Get()) video->SetActive(false);
    RewardedVideo::Refresh(m_RewardedVideoButton.Get());
    OfferPopup::ReportShown(bonusData.m_Tag);
    View::Show();
}

void StackBonusView::RefreshInformations(const BonusData& bonusData, const std::string& /*reward*/) {
    OfferPopup::Dress(bonusData,
                      {m_MainIcon.Get(), m_SubIcon.Get(), m_SubBackground.Get(), m_Title.Get(), m_Description.Get()});
}

std::string StackBonusView::FormatTimer(float totalSeconds) {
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
