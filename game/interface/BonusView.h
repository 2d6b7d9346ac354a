// The popup of a timed bonus: its icons, translated title and description, the title and a band in
// the bonus's colour, and the reward line. Modal: the only ways out are accept (the reward, then the
// popup closes) and decline (the offer goes). One of the two runs, once, per show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/interface/OfferPopup.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class BonusData;

class BonusView : public View<BonusView>, public BonusPopup {
    ENGINE_COMPONENT(BonusView)
public:
    using Action = std::function<void()>;

    // Listeners and the remembered actions are this view's own: a copy starts with none.
    BonusView() = default;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    bool IsVisible() const override { return View<BonusView>::IsVisible(); }
    void Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
              Action positiveCallback) override;
    void RefreshInformations(const BonusData& bonusData, const std::string& reward);
    // Accept: the video (granted at once), the positive action, then the popup closes.
    void WatchRV();
    // Decline: the negative action, then the popup closes.
    void Cancel();
    void Hide() override;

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
    engine::Ref<engine::TextLabel> m_RewardDescription;
    // The accept control (RewardedVideo readies it).
    engine::Ref<engine::Button> m_RewardedVideoButton;
    engine::Ref<engine::Button> m_DeclineButton;

private:
    // A popup opens only with its offer's actions.
    using View::Show;
    void Listen();
    void StopListening();

    Action m_LastPositiveCallback;
    Action m_LastNegativeCallback;
    std::string m_ShownTag;
    // Cleared by Show, set by the first accept or decline.
    bool m_HasAnswered = true;
    OfferPopup::Answers m_Answers;
};

}  // namespace game
