// The buy button of an upgrade category. A press buys one level at once; holding on keeps buying,
// first after 0.5 s and then every 0.1 s less 5% each time (down to about 5 ms), on real time, for as
// long as the button stays interactable; each purchase plays a light tap and a short squeeze of the
// button. Disabled (unaffordable or at its maximum) it shows at half opacity, and its face, when it
// names one, turns from the ready colour to the waiting one, so a button that cannot buy never
// reads as the buy green; the tutorial can also make it not clickable, and point at it with a hand.
//
// It hears its engine::Button's press, release and leave.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

namespace game {

class UIFullUpgradeButton : public engine::Component {
    ENGINE_COMPONENT(UIFullUpgradeButton)
public:
    static constexpr float c_FirstRepeatSeconds = 0.5f;
    static constexpr float c_StartIntervalSeconds = 0.1f;
    static constexpr float c_IntervalShrink = 0.05f;  // of the interval, at each repetition
    static constexpr float c_ShortestIntervalSeconds = 0.005f;
    static constexpr float c_PressedScale = 0.9f;
    static constexpr float c_SqueezeHalfSeconds = 0.05f;
    static constexpr float c_DisabledAlpha = 0.5f;

    // One purchase.
    engine::Event<> OnClick;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_LayoutRectTransform", m_LayoutRectTransform);
        r.Field("m_Button", m_Button);
        r.Field("m_HandTuto", m_HandTuto);
        r.Field("m_CanvasGroup", m_CanvasGroup);
        r.Field("m_Face", m_Face);
        r.Field("m_ReadyColor", m_ReadyColor);
        r.Field("m_WaitingColor", m_WaitingColor);
    }

    // Keeps the authored scale as the rest scale and listens to the button.
    void Awake() override;
    void OnDestroy() override;

    // --- Availability ---
    void Enable();
    void Disable();
    bool IsInteractable() const;
    // False while the tutorial excludes the button: a press then does nothing, affordable or not.
    bool m_IsClickable = true;
    void DisplayHand(bool isShown);
    bool IsHandShown() const;
    // Back at rest: no hold, no squeeze, the rest scale (a panel shown again).
    void Rest();

    // --- Pointer handlers ---
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    // One purchase of a hold, while the pointer is down.
    void Click();

    bool IsHolding() const { return m_Holding; }
    const glm::vec3& GetBaseScale() const { return m_BaseScale; }

private:
    engine::Routine HoldRoutine();
    engine::Routine SqueezeRoutine();
    void StopHold();
    void StopSqueeze();

    engine::Ref<engine::RectTransform> m_LayoutRectTransform;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::SceneObject> m_HandTuto;
    engine::Ref<engine::UIGroup> m_CanvasGroup;
    // The image whose colour says ready or waiting; none keeps its authored colour.
    engine::Ref<engine::Image> m_Face;
    glm::vec4 m_ReadyColor{0.22f, 0.68f, 0.33f, 1.0f};
    glm::vec4 m_WaitingColor{0.36f, 0.39f, 0.47f, 1.0f};

    bool m_Holding = false;
    // The scale the button rests at: the authored one, read when it is created. Taking it again at
    // each Enable could take a scale caught in the middle of a squeeze, and the button would shrink
    // for good.
    glm::vec3 m_BaseScale{1.0f};
    engine::RoutineHandle m_HoldRoutine;
    engine::RoutineHandle m_SqueezeRoutine;
    engine::EventToken m_PressToken = 0;
    engine::EventToken m_ReleaseToken = 0;
    engine::EventToken m_LeaveToken = 0;
};

}  // namespace game
