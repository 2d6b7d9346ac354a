// A bonus's button on the bonus menu, spawned from a template by MenuBonusView: the bonus's icon, a
// gauge that drains while the offer waits and is full while the reward runs, and the reward's
// countdown. A tap opens the bonus's popup, once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

class BonusData;

class BonusButton : public engine::Component {
    ENGINE_COMPONENT(BonusButton)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Button", m_Button);
        r.Field("m_Icon", m_Icon);
        r.Field("m_SubIcon", m_SubIcon);
        r.Field("m_FillGauge", m_FillGauge);
        r.Field("m_TimerObject", m_TimerObject);
        r.Field("m_TimerText", m_TimerText);
        r.Field("m_Caption", m_Caption);
    }

    void OnDestroy() override;

    // Dresses the button for its bonus and makes it tappable, gauge empty, timer hidden.
    void Init(const BonusData& bonusData);
    // The tap: opens the popup while the button is active and no other popup is open.
    void OnClick();
    // The reward started: the icon's animation stops and the timer shows.
    void ActivateTimer();
    void DeactivateTimer();
    void UpdateTimer(const std::string& timerText);
    void UpdateFillPercentage(float percentage);
    void EnableButton() { m_ButtonActive = true; }
    void DisableButton() { m_ButtonActive = false; }

    const std::string& GetBonusTag() const { return m_BonusTag; }
    bool IsButtonActive() const { return m_ButtonActive; }
    engine::Button* GetButton() const { return m_Button.Get(); }
    // The gauge's fill, 0 without one.
    float GetFill() const;
    // The timer's text while it shows, else "".
    std::string GetTimerText() const;

    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_Icon;  // may carry an Animator, stopped when the reward starts
    engine::Ref<engine::Image> m_SubIcon;
    engine::Ref<engine::Image> m_FillGauge;
    engine::Ref<engine::SceneObject> m_TimerObject;
    engine::Ref<engine::TextLabel> m_TimerText;
    // What the offer gives, from the record's caption key; hidden without one.
    engine::Ref<engine::TextLabel> m_Caption;

private:
    void StopListening();

    std::string m_BonusTag;
    bool m_ButtonActive = false;
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
