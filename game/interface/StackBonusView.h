// The stackable boost's popup: its bonus's icons, title and description, the time left ("5m 30s")
// and a bar that is full at thirty minutes. An accept adds a portion and leaves the popup open, so
// the player can stack several in a row; decline closes it.
#pragma once

#include <functional>
#include <string>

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

class StackBonusView : public View<StackBonusView>, public StackBonusPopup {
    ENGINE_COMPONENT(StackBonusView)
public:
    using Action = std::function<void()>;

    // Listeners and the remembered actions are this view's own: a copy starts with none.
    StackBonusView() = default;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // As the bonus popup, without the reward line.
    bool IsVisible() const override { return View<StackBonusView>::IsVisible(); }
    void Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
              Action positiveCallback) override;
    void RefreshInformations(const BonusData& bonusData, const std::string& reward);
    // "5m 30s" from a minute on, else "42s"; the bar's fill.
    void RefreshTimer(float totalSeconds, float fillAmount) override;
    // Accept: the positive action; the popup stays open.
    void WatchRV();
    void Cancel();
    void Hide() override;

    static std::string FormatTimer(float totalSeconds);

    const std::string& GetShownTag() const { return m_ShownTag; }
    engine::Button* GetAcceptButton() const { return m_RewardedVideoButton.Get(); }
    engine::Button* GetDeclineButton() const { return m_DeclineButton.Get(); }

    engine::Ref<engine::Image> m_MainIcon;
    engine::Ref<engine::Image> m_SubIcon;
    engine::Ref<engine::Image> m_SubBackground;
    engine::Ref<engine::SceneObject> m_VideoIcon;
    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::TextLabel> m_Description;
    engine::Ref<engine::TextLabel> m_Timer;
    engine::Ref<engine::Image> m_Fillbar;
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
    OfferPopup::Answers m_Answers;
};

}  // namespace game
