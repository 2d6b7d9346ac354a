// The base of the two offer popups, the timed bonuses' (BonusView) and the stackable boost's
// (StackBonusView): the widgets dressed from the bonus record, the two answer buttons, the actions
// remembered for them, and the show that dresses, readies the accept button and reports the offer.
// A popup decides what its answers do (WatchRV, Cancel) and what else it shows.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/HapticTypes.h"
#include "game/core/Vibrations.h"
#include "game/core/View.h"
#include "game/interface/OfferPopup.h"
#include "game/interface/RewardedVideo.h"
#include "game/progression/BonusData.h"

namespace game {

// `PopupPort` is the port the popup's manager reaches it through (BonusPopup, StackBonusPopup).
template <class T, class PopupPort>
class OfferPopupView : public View<T>, public PopupPort {
public:
    using Action = std::function<void()>;

    void Reflect(engine::Reflector& r) override {
        View<T>::Reflect(r);
        r.Field("m_MainIcon", m_MainIcon);
        r.Field("m_SubIcon", m_SubIcon);
        r.Field("m_SubBackground", m_SubBackground);
        r.Field("m_VideoIcon", m_VideoIcon);
        r.Field("m_Title", m_Title);
        r.Field("m_Description", m_Description);
        r.Field("m_RewardedVideoButton", m_RewardedVideoButton);
        r.Field("m_DeclineButton", m_DeclineButton);
    }

    void Awake() override {
        View<T>::Awake();
        m_Answers.Listen(
            m_RewardedVideoButton.Get(), m_DeclineButton.Get(), [this] { WatchRV(); }, [this] { Cancel(); });
    }

    void OnDestroy() override {
        m_Answers.Stop(m_RewardedVideoButton.Get(), m_DeclineButton.Get());
        View<T>::OnDestroy();
    }

    bool IsVisible() const override { return View<T>::IsVisible(); }

    // Opens on an offer: the record's look and the reward, with the actions of its two answers.
    void Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
              Action positiveCallback) override {
        Vibrations::Haptic(HapticTypes::LightImpact);
        m_LastNegativeCallback = std::move(negativeCallback);
        m_LastPositiveCallback = std::move(positiveCallback);
        m_ShownTag = bonusData.m_Tag;
        RefreshInformations(bonusData, reward);
        if (engine::SceneObject* video = m_VideoIcon.Get()) video->SetActive(false);
        RewardedVideo::Refresh(m_RewardedVideoButton.Get());
        OfferPopup::ReportShown(bonusData.m_Tag);
        View<T>::Show();
    }

    // Icons, translated title and description; a popup adds what else it shows.
    virtual void RefreshInformations(const BonusData& bonusData, const std::string& /*reward*/) {
        OfferPopup::Dress(
            bonusData, {m_MainIcon.Get(), m_SubIcon.Get(), m_SubBackground.Get(), m_Title.Get(), m_Description.Get()});
    }

    // The accept answer (a rewarded video first) and the decline answer.
    virtual void WatchRV() = 0;
    virtual void Cancel() = 0;

    // The tag of the bonus last shown.
    const std::string& GetShownTag() const { return m_ShownTag; }
    engine::Button* GetAcceptButton() const { return m_RewardedVideoButton.Get(); }
    engine::Button* GetDeclineButton() const { return m_DeclineButton.Get(); }

    engine::Ref<engine::Image> m_MainIcon;
    engine::Ref<engine::Image> m_SubIcon;
    engine::Ref<engine::Image> m_SubBackground;
    engine::Ref<engine::SceneObject> m_VideoIcon;
    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::TextLabel> m_Description;
    // The accept control (RewardedVideo readies it).
    engine::Ref<engine::Button> m_RewardedVideoButton;
    engine::Ref<engine::Button> m_DeclineButton;

protected:
    Action m_LastPositiveCallback;
    Action m_LastNegativeCallback;

private:
    // A popup opens only with its offer's actions.
    using View<T>::Show;

    std::string m_ShownTag;
    OfferPopup::Answers m_Answers;
};

}  // namespace game
