// The stackable boost's entry on screen: a button that opens its popup and, while the boost runs,
// the time left ("12:30"). Shown with the side systems.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/View.h"
#include "game/progression/ProgressionViews.h"

namespace game {

class MenuStackBonusView : public View<MenuStackBonusView>, public StackBonusMenu {
    ENGINE_COMPONENT(MenuStackBonusView)
public:
    // The listener is this view's own: a copy starts with none.
    MenuStackBonusView() = default;

    void Reflect(engine::Reflector& r) override {
        View::Reflect(r);
        r.Field("m_TimerObject", m_TimerObject);
        r.Field("m_Timer", m_Timer);
        r.Field("m_Button", m_Button);
    }

    void Awake() override;
    void OnDestroy() override;

    // The entry's tap: the stackable popup.
    void OnClickButton();
    void EnableTimer() override;
    void DisableTimer() override;
    void RefreshTimer(const std::string& timer) override;

    // The time left while the timer shows, else "".
    std::string GetTimerText() const;

    engine::Ref<engine::SceneObject> m_TimerObject;
    engine::Ref<engine::TextLabel> m_Timer;
    engine::Ref<engine::Button> m_Button;

private:
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
