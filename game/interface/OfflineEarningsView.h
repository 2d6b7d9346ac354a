// The popup of the offline earnings: the amount, a collect button and a double button (a rewarded
// offer, granted at once). Collecting bursts coins over the screen and plays the success haptic.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/interface/RewardedVideoButton.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class OfflineEarningsView : public View<OfflineEarningsView>, public OfflineEarningsPopup {
    ENGINE_COMPONENT(OfflineEarningsView)
public:
    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_Price", m_Price);
        r.Field("m_RewardedVideoButton", m_RewardedVideoButton);
        r.Field("m_CollectButton", m_CollectButton);
    }

    // Hidden, and listening to its two buttons.
    void Init() override;

    using View::Show;
    // Shows `reward`, replacing an amount already on screen.
    void Show(double reward) override;
    // The collect button.
    void OnCollect();
    // The double button.
    void OnCollectDouble();

protected:
    void OnDestroySpecific() override;

private:
    engine::Ref<engine::TextLabel> m_Price;
    engine::Ref<RewardedVideoButton> m_RewardedVideoButton;
    // The button bound to OnCollect; the double button is the rewarded button's own.
    engine::Ref<engine::Button> m_CollectButton;
    engine::Ref<engine::Button> m_DoubleButton;
    engine::EventToken m_CollectToken = 0;
    engine::EventToken m_DoubleToken = 0;
};

}  // namespace game
