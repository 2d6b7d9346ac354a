#include "game/interface/InputManager.h"

#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIHitTest.h"
#include "game/core/ExtensionVector2.h"
#include "game/widgets/IClickable.h"

namespace game {

namespace {

glm::vec2 ScreenSizePx() {
    return glm::vec2(engine::Input::ScreenSize());
}

// Pointers report y from the top; the drag reads it from the bottom.
glm::vec2 UpwardPosition(glm::vec2 pointerPx) {
    // On a screen 1920 pixels high, a pointer 100 from the top becomes 1820 from the bottom.
    return {pointerPx.x, ScreenSizePx().y - pointerPx.y};
}

}  // namespace

void InputManager::Update() {
    // The primary pointer takes a mouse without touches as touch 0, so a desktop click on a button
    // is kept from the world as a finger's is.
    const std::optional<engine::Touch> pointer = engine::Input::GetPrimaryPointer();
    if (RefreshWheel(pointer)) return;
    if (ClickedOnUI(pointer)) return;
    RefreshMouseInput(pointer);
}

bool InputManager::RefreshWheel(const std::optional<engine::Touch>& pointer) {
    const float notches = engine::Input::GetMouseWheel();
    if (m_IsWheeling && (notches == 0.0f || pointer)) {
        // It stopped turning, or a finger took over: the wheel's drag is released where it stands, as
        // a finger that stopped before lifting (a notch is a step, not a throw).
        m_IsWheeling = false;
        m_CurrentState = EInputState::NONE;
        OnDrag.Raise(glm::vec3(0.0f));
        OnDragEnd.Raise();
        return false;
    }
    if (notches == 0.0f || m_WheelStepPx <= 0.0f || pointer) return m_IsWheeling;
    if (!m_IsWheeling) {
        const engine::Scene* scene = GetScene();
        if (m_CurrentState != EInputState::NONE) return false;
        if (scene && engine::UIHitTest::IsPointerOverUI(*scene, engine::Input::MousePosition(), ScreenSizePx()))
            return false;
        m_IsWheeling = true;
        m_CurrentState = EInputState::DRAG;
        OnClick.Raise();
        OnDragStart.Raise();
    }
    // Turned away (up) reads as the finger drawing the ground down, towards the rooms.
    const glm::vec2 screen = ScreenSizePx();
    const float deltaUp = notches * m_WheelStepPx * m_Sensitivity;
    OnDrag.Raise(ExtensionVector2::ToVector3({0.0f, deltaUp / screen.y}, 0.0f));
    return true;
}

bool InputManager::ClickedOnUI(const std::optional<engine::Touch>& pointer) {
    // Tested at the press and then remembered, so a finger that slides off a button still does not
    // drag the world, and a drag that passes over a button goes on.
    if (pointer && pointer->phase == engine::TouchPhase::Began) {
        const engine::Scene* scene = GetScene();
        m_ClickedOnUI = scene && engine::UIHitTest::IsPointerOverUI(*scene, pointer->position, ScreenSizePx());
    }
    return m_ClickedOnUI;
}

void InputManager::RefreshMouseInput(const std::optional<engine::Touch>& pointer) {
    if (!pointer) return;
    const glm::vec2 position = UpwardPosition(pointer->position);
    switch (pointer->phase) {
        case engine::TouchPhase::Began:
            m_CurrentState = EInputState::CLICK;
            // Raised at the press, before it is known whether a tap or a drag follows, so
            // listeners have already reacted when a tap's ray is cast on release.
            OnClick.Raise();
            m_StartInputPos = m_PrevInputPos = position;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: {
            // Previous minus current, so the target moves against the finger and the world appears
            // to follow it. With sensitivity 1 on a 1080-wide screen, 54 pixels to the right give
            // -54 / 1080 = -0.05.
            const glm::vec2 delta = (m_PrevInputPos - position) * m_Sensitivity;
            m_PrevInputPos = position;
            // Measured from the press, not from the last frame, so slow movement adds up: two
            // steps of 6 pixels the same way make 12 and pass a threshold of 10.
            if (m_CurrentState == EInputState::CLICK &&
                glm::distance(m_StartInputPos, position) > m_MinimumDistanceMovement) {
                m_CurrentState = EInputState::DRAG;
                OnDragStart.Raise();
            }
            // Not an else: the frame that starts the drag also sends its movement. A still finger
            // sends zero, which clears the glide MainCamera would keep after release.
            if (m_CurrentState == EInputState::DRAG) {
                const glm::vec2 screen = ScreenSizePx();
                OnDrag.Raise(ExtensionVector2::ToVector3({delta.x / screen.x, delta.y / screen.y}, 0.0f));
            }
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // A cancelled drag still raises OnDragEnd, otherwise the camera would stay in its
            // dragging state.
            if (m_CurrentState == EInputState::DRAG) {
                OnDragEnd.Raise();
            } else if (m_CurrentState == EInputState::CLICK && pointer->phase == engine::TouchPhase::Ended) {
                // A touch the system took away (a notification pulled down) was never a tap.
                PerformRaycast(pointer->position);
            }
            m_CurrentState = EInputState::NONE;
            break;
    }
}

// Expects y from the top, as the pointer reports it. Without a scene, a main camera, a hit or an
// IClickable on the object hit, the tap does nothing.
void InputManager::PerformRaycast(glm::vec2 screenPointPx) const {
    const engine::Scene* scene = GetScene();
    if (!scene) return;
    const engine::Camera* camera = engine::Camera::GetMain(*scene);
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(screenPointPx, ScreenSizePx());
    const auto hit = engine::Physics::Raycast(*scene, ray, static_cast<uint32_t>(m_ClickableLayer));
    if (!hit) return;
    if (auto* clickable = hit->collider->GetSceneObject().GetComponent<IClickable>()) clickable->OnClick();
}

}  // namespace game
