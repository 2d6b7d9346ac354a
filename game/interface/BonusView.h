// The popup of a timed bonus: its icons, translated title and description, the title and a band in
// the bonus's colour, and the reward line. Modal: the only ways out are accept (the reward, then the
// popup closes) and decline (the offer goes). One of the two runs, once, per show.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/OfferPopupView.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class BonusView : public OfferPopupView<BonusView, BonusPopup> {
    ENGINE_COMPONENT(BonusView)
public:
    void Reflect(engine::Reflector& r) override;

    void Show(const BonusData& bonusData, const std::string& reward, Action negativeCallback,
              Action positiveCallback) override;
    void RefreshInformations(const BonusData& bonusData, const std::string& reward) override;
    // Accept: the video (granted at once), the positive action, then the popup closes.
    void WatchRV() override;
    // Decline: the negative action, then the popup closes.
    void Cancel() override;
    void Hide() override;

    engine::Ref<engine::TextLabel> m_RewardDescription;

private:
    // Cleared by Show, set by the first accept or decline.
    bool m_HasAnswered = true;
};

}  // namespace game
