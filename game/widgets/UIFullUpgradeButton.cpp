/*
 * A press starts HoldRoutine, which calls Click at once and again after each wait. Click raises
 * OnClick, where a listener may disable or hide the button, so both are read again afterwards.
 * m_Holding is the gate between them: OnPointerDown sets it before the routine starts, and Click
 * does nothing without it. The hold and the squeeze have separate handles, so a purchase restarts
 * the squeeze without ending the hold.
 */
#include "game/widgets/UIFullUpgradeButton.h"

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "game/core/Vibrations.h"

namespace game {

// The tokens are kept because the handlers capture this: OnDestroy has to remove them, or the
// button could call into a destroyed component.
void UIFullUpgradeButton::Awake() {
    m_BaseScale = GetSceneObject().GetLocalScale();
    if (engine::Button* button = m_Button.Get()) {
        m_PressToken = button->OnPress().Add([this] { OnPointerDown(); });
        m_ReleaseToken = button->OnRelease().Add([this] { OnPointerUp(); });
        m_LeaveToken = button->OnLeave().Add([this] { OnPointerExit(); });
    }
}

void UIFullUpgradeButton::OnDestroy() {
    if (engine::Button* button = m_Button.Get()) {
        button->OnPress().Remove(m_PressToken);
        button->OnRelease().Remove(m_ReleaseToken);
        button->OnLeave().Remove(m_LeaveToken);
    }
}

// --- Availability ---

void UIFullUpgradeButton::Enable() {
    // A hold routine still waiting buys nothing after this, since Click returns while m_Holding is
    // false; a new press has to set it.
    m_Holding = false;
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(true);
    if (engine::UIGroup* group = m_CanvasGroup.Get()) group->SetAlpha(1.0f);
    if (engine::Image* face = m_Face.Get()) face->SetColor(m_ReadyColor);
    // Stopped before the scale is set, or the squeeze would write over it on its next frame.
    StopSqueeze();
    GetSceneObject().SetLocalScale(m_BaseScale);
}

// Stops no routine itself: HoldRoutine ends when it next finds the button not interactable.
void UIFullUpgradeButton::Disable() {
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(false);
    if (engine::UIGroup* group = m_CanvasGroup.Get()) group->SetAlpha(c_DisabledAlpha);
    if (engine::Image* face = m_Face.Get()) face->SetColor(m_WaitingColor);
}

bool UIFullUpgradeButton::IsInteractable() const {
    const engine::Button* button = m_Button.Get();
    return button && button->IsInteractable();
}

void UIFullUpgradeButton::DisplayHand(bool isShown) {
    if (engine::SceneObject* hand = m_HandTuto.Get()) hand->SetActive(isShown);
}

bool UIFullUpgradeButton::IsHandShown() const {
    const engine::SceneObject* hand = m_HandTuto.Get();
    return hand && hand->IsActiveInHierarchy();
}

void UIFullUpgradeButton::Rest() {
    m_Holding = false;
    StopHold();
    StopSqueeze();
    GetSceneObject().SetLocalScale(m_BaseScale);
}

// --- Pointer handlers ---

void UIFullUpgradeButton::OnPointerDown() {
    // A hidden button hears no finger; a press from code on one starts nothing.
    if (!m_IsClickable || !IsInteractable() || !GetSceneObject().IsActiveInHierarchy()) return;
    m_Holding = true;
    StopHold();
    const engine::RoutineHandle started = StartRoutine(HoldRoutine());
    // The handle is kept only while there is something to stop; a routine that has already ended
    // leaves it empty.
    if (IsRoutineRunning(started)) m_HoldRoutine = started;
}

void UIFullUpgradeButton::OnPointerUp() {
    StopHold();
    GetSceneObject().SetLocalScale(m_BaseScale);
    m_Holding = false;
}

void UIFullUpgradeButton::OnPointerExit() {
    OnPointerUp();
}

void UIFullUpgradeButton::Click() {
    if (!m_Holding) return;
    OnClick.Raise();
    Vibrations::Haptic(HapticTypes::LightImpact);
    // A squeeze lasts 0.1 s, so at shorter intervals the last one is still running; it starts over
    // from the rest scale.
    StopSqueeze();
    GetSceneObject().SetLocalScale(m_BaseScale);
    // The purchase may have hidden the panel, and a hidden button has nothing to squeeze.
    if (!GetSceneObject().IsActiveInHierarchy()) return;
    const engine::RoutineHandle started = StartRoutine(SqueezeRoutine());
    if (IsRoutineRunning(started)) m_SqueezeRoutine = started;
}

// --- Routines ---

engine::Routine UIFullUpgradeButton::HoldRoutine() {
    Click();
    co_await engine::WaitRealSeconds{c_FirstRepeatSeconds};
    float interval = c_StartIntervalSeconds;
    while (IsInteractable()) {
        co_await engine::WaitRealSeconds{interval};
        // The waits go 0.1, 0.095, 0.09025 s and so on. The test comes before the cut, so the last
        // cut lands just under the limit, at about 0.00485 s.
        if (interval > c_ShortestIntervalSeconds) interval -= c_IntervalShrink * interval;
        // The button may have been disabled during the wait.
        if (IsInteractable()) Click();
    }
}

engine::Routine UIFullUpgradeButton::SqueezeRoutine() {
    engine::SceneObject& object = GetSceneObject();
    const glm::vec3 pressed = m_BaseScale * c_PressedScale;
    for (float elapsed = 0.0f; elapsed < c_SqueezeHalfSeconds; elapsed += engine::Time::UnscaledDeltaTime()) {
        object.SetLocalScale(glm::mix(m_BaseScale, pressed, elapsed / c_SqueezeHalfSeconds));
        co_await engine::NextFrame{};
    }
    for (float elapsed = 0.0f; elapsed < c_SqueezeHalfSeconds; elapsed += engine::Time::UnscaledDeltaTime()) {
        object.SetLocalScale(glm::mix(pressed, m_BaseScale, elapsed / c_SqueezeHalfSeconds));
        co_await engine::NextFrame{};
    }
    // Both loops end before their ratio reaches 1, so the exact rest scale is set here.
    object.SetLocalScale(m_BaseScale);
}

void UIFullUpgradeButton::StopHold() {
    StopRoutine(m_HoldRoutine);
    m_HoldRoutine = {};
}

void UIFullUpgradeButton::StopSqueeze() {
    StopRoutine(m_SqueezeRoutine);
    m_SqueezeRoutine = {};
}

}  // namespace game
