/*
 * Moves the camera by easing it each frame towards a target that the input handlers and the
 * tutorial set. Handlers only change the target, the glide and the mode; Update picks the mode,
 * bounds the target where it is a ground point, and UpdateMove alone writes the object's position
 * and rotation. Init must run first, as Update does nothing before it.
 */
#include "game/interface/MainCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Rotations.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/InputManager.h"

namespace game {

namespace {

// Safe with an inverted range (no zone groups, a mis-authored bound): the minimum wins.
float Clamp(float value, float minimum, float maximum) {
    // With the inverted range 5 to -5, a value of 0 becomes -5 and then 5; std::clamp has
    // undefined behaviour for such a range.
    return std::max(minimum, std::min(value, maximum));
}

// The share of the remaining way covered this frame. A rate of 10 at 1/60 s gives about 0.17; a
// 0.2 s frame would give 2 and is cut to 1, so the camera lands on its target instead of
// overshooting.
float Step(float rate) {
    return std::clamp(engine::Time::UnscaledDeltaTime() * rate, 0.0f, 1.0f);
}

}  // namespace

void MainCamera::Init() {
    // Subscribes only while no manager is held, so a repeated Init does not double the handlers.
    if (!m_InputManager.Get()) {
        if (InputManager* input = InputManager::Instance()) {
            m_InputManager = input;
            m_ClickToken = input->OnClick.Add([this] { OnClick(); });
            m_DragStartToken = input->OnDragStart.Add([this] { OnMoveStart(); });
            m_DragToken = input->OnDrag.Add([this](glm::vec3 offset) { OnMove(offset); });
            m_DragEndToken = input->OnDragEnd.Add([this] { OnMoveEnd(); });
        }
    }
    m_TargetPosition = glm::vec3(m_StartTarget.x, 0.0f, m_StartTarget.z);
    // The rotation the object has now becomes the one every return from a venue turns back to.
    m_BaseRotation = m_TargetRotation = engine::ToEulerDegrees(GetSceneObject().GetRotation());
    RefreshBounds();
    // A zero move leaves the target alone and clears any glide.
    OnMove(glm::vec3(0.0f));
    m_Focus = false;
    m_IsInitialised = true;
}

void MainCamera::OnDestroySpecific() {
    InputManager* input = m_InputManager.Get();
    if (!input) return;
    input->OnClick.Remove(m_ClickToken);
    input->OnDragStart.Remove(m_DragStartToken);
    input->OnDrag.Remove(m_DragToken);
    input->OnDragEnd.Remove(m_DragEndToken);
}

void MainCamera::LockFocus(engine::SceneObject* followed) {
    m_LockFocus = true;
    m_Followed = followed;
}

void MainCamera::FixCamera(engine::SceneObject* hardFocusPoint) {
    m_HardFocusPoint = hardFocusPoint;
    // A null point clears the remembered one but leaves the current mode and target as they are.
    if (!hardFocusPoint) return;
    const glm::vec3 point = hardFocusPoint->GetPosition();
    m_Focus = true;
    // OnClick later subtracts m_Offset from this. With the default offset (0, 30, -20), a focus
    // point at (3, 12, 10) is kept as (0, 12, 10) and gives the ground target (0, 0, 30), before
    // the bounds apply.
    m_LastPosition = {0.0f, point.y, point.z};
    m_TargetRotation = engine::ToEulerDegrees(hardFocusPoint->GetRotation());
    m_TargetPosition = point;
}

void MainCamera::RefreshBounds() {
    if (ZoneManager* zones = ZoneManager::Instance()) m_ZoneBounds = zones->GetZoneBounds();
}

float MainCamera::GetOffsetAspectRatio() const {
    // On a 1080 by 1920 screen this is 0.5625 + 0.4 = 0.9625, which puts the default height of 30
    // at about 31.2; a 16:9 landscape screen gives about 2.18 and a height near 13.8. Narrow
    // screens thus see from higher up.
    return engine::Input::Aspect() + c_DiffAspectRatio;
}

// --- Input handlers ---

void MainCamera::OnClick() {
    if (m_Focus) {
        m_Focus = false;
        m_TargetPosition = m_LastPosition - m_Offset;
        m_TargetRotation = m_BaseRotation;
        OnMove(glm::vec3(0.0f));
    } else {
        // Stop catching up with the old target: the camera holds where it is now.
        m_TargetPosition = GetSceneObject().GetPosition() - m_Offset;
    }
    // The target is a ground point again; UpdateMove takes the free camera's height from m_Offset.
    m_TargetPosition.y = 0.0f;
}

void MainCamera::OnMoveStart() {
    m_IsDragging = true;
    m_TargetRotation = m_BaseRotation;
}

void MainCamera::OnMove(glm::vec3 offset) {
    m_TargetPosition += offset;
    // The latest movement is what glides on after release. A finger held still sends zero moves,
    // so lifting it then leaves no glide.
    m_InertiaOffset = offset;
}

void MainCamera::OnMoveEnd() {
    m_IsDragging = false;
}

// --- Frame ---

void MainCamera::Update() {
    if (!m_IsInitialised) return;
    // A followed object that is gone leaves the camera where it is until the tutorial says otherwise.
    if (m_LockFocus) {
        if (const engine::SceneObject* followed = m_Followed.Get()) {
            const glm::vec3 position = followed->GetPosition();
            m_TargetPosition.x = Clamp(position.x, -m_MaxHorizontalBounds, m_MaxHorizontalBounds);
            // Aims 4 units short of the object in z: one at z = 10 gives 6, if the zone range
            // allows it.
            m_TargetPosition.z = Clamp(position.z - 4.0f, m_ZoneBounds.x, m_ZoneBounds.y);
        }
        UpdateMove(5.0f, 6.0f, true);
        return;
    }
    if (m_Focus) {
        // Here the target is the camera's own position, so neither the offset nor the bounds
        // apply.
        UpdateMove(m_SmoothStep, 6.0f, false);
        return;
    }
    if (!m_IsDragging) {
        // Once per frame, not scaled by time: the glide is the last drag frame's movement, fading.
        m_TargetPosition += m_InertiaOffset;
        // With the default rate of 4 at 60 frames a second, each frame keeps about 93% of the
        // glide.
        m_InertiaOffset = glm::mix(m_InertiaOffset, glm::vec3(0.0f), Step(m_InertiaLerp));
    }
    // The stored target itself is bounded, so dragging past an edge builds up no excess to undo
    // before the camera turns back.
    m_TargetPosition.x = Clamp(m_TargetPosition.x, -m_MaxHorizontalBounds, m_MaxHorizontalBounds);
    m_TargetPosition.z = Clamp(m_TargetPosition.z, m_ZoneBounds.x, m_ZoneBounds.y);
    UpdateMove(10.0f, 6.0f, true);
}

void MainCamera::UpdateMove(float posLerp, float rotLerp, bool applyOffset) {
    glm::vec3 aim = m_TargetPosition;
    if (applyOffset) {
        aim = {m_TargetPosition.x + m_Offset.x, m_Offset.y / GetOffsetAspectRatio(), m_TargetPosition.z + m_Offset.z};
    }
    engine::SceneObject& object = GetSceneObject();
    m_NextPosition = glm::mix(object.GetPosition(), aim, Step(posLerp));
    object.SetPosition(m_NextPosition);
    object.SetRotation(engine::Nlerp(object.GetRotation(), engine::FromEulerDegrees(m_TargetRotation), Step(rotLerp)));
}

}  // namespace game
