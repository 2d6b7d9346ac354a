// The stackable boost's popup: its bonus's icons, title and description, the time left ("5m 30s")
// and a bar that is full at thirty minutes. An accept adds a portion and leaves the popup open, so
// the player can stack several in a row; decline closes it.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/OfferPopupView.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class StackBonusView : public OfferPopupView<StackBonusView, StackBonusPopup> {
    ENGINE_COMPONENT(StackBonusView)
public:
    void Reflect(engine::Reflector& r) override;

    // "5m 30s" from a minute on, else "42s"; the bar's fill.
    void RefreshTimer(float totalSeconds, float fillAmount) override;
    // Accept: the positive action; the popup stays open.
    void WatchRV() override;
    void Cancel() override;
    void Hide() override;

    static std::string FormatTimer(float totalSeconds);

    engine::Ref<engine::TextLabel> m_Timer;
    engine::Ref<engine::Image> m_Fillbar;
};

}  // namespace game
