#include "game/interface/BonusView.h"

#include "game/core/Vibrations.h"
#include "game/interface/OfferPopup.h"
#include "game/interface/RewardedVideo.h"
#include "game/progression/BonusData.h"
#include "game/progression/BonusManager.h"

namespace game {

void BonusView::Reflect(engine::Reflector& r) {
    View::Reflect(r);
    r.Field("m_MainIcon", m_MainIcon);
    r.Field("m_SubIcon", m_SubIcon);
    r.Field("m_SubBackground", m_SubBackground);
    r.Field("m_VideoIcon", m_VideoIcon);
    r.Field("m_Title", m_Title);
    r.Field("m_Description", m_Description);
    r.Field("m_RewardDescription", m_RewardDescription);
    r.Field("m_RewardedVideoButton", m_RewardedVideoButton);
    r.Field("m_DeclineButton", m_DeclineButton);
}

void BonusView::Awake() {
    View::Awake();
    Listen();
}

void BonusView::OnDestroy() {
    StopListening();
    View::OnDestroy();
}

void BonusView::Listen() {
    m_Answers.Listen(
        m_RewardedVideoButton.Get(), m_DeclineButton.Get(), [this] { WatchRV(); }, [this] { Cancel(); });
}

void BonusView::StopListening() {
    m_Answers.Stop(m_RewardedVideoButton.Get(), m_DeclineButton.Get());
}

void BonusView::Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
                     Action positiveCallback) {
    Vibrations::Haptic(HapticTypes::LightImpact);
    m_LastNegativeCallback = std::move(negativeCallback);
    m_LastPositiveCallback = std::move(positiveCallback);
    m_HasAnswered = false;
    m_ShownTag = bonusData.m_Tag;
    RefreshInformations(bonusData, reward);
    if (engine::SceneObject* video = m_VideoIcon.Get()) video->SetActive(false);
    RewardedVideo::Refresh(m_RewardedVideoButton.Get());
    OfferPopup::ReportShown(bonusData.m_Tag);
    View::Show();
}

void BonusView::RefreshInformations(const BonusData& bonusData, const std::string& reward) {
    OfferPopup::Dress(bonusData,
                      {m_MainIcon.Get(), m_SubIcon.Get(), m_SubBackground.Get(), m_Title.Get(), m_Description.Get()});
    if (engine::TextLabel* line = m_RewardDescription.Get()) line->SetText(reward);
}

void BonusView::WatchRV() {
    if (m_HasAnswered) return;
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
