// The camera over the complex. It listens to InputManager: a drag pans the point it looks at, with
// a glide after release; a tap on a venue (through Zone::OnClick → FixCamera) flies it to the venue's
// focus point, and the next press leaves that focus. The tutorial can make it follow an object. The
// point looked at stays within ±m_MaxHorizontalBounds in x and the zone groups' depth range in z.
// It starts looking at m_StartTarget (authored; the origin unless the scene frames its first screen
// elsewhere).
//
// Modes, first match wins: follow (m_LockFocus), venue focus (m_Focus), free. Every smoothing step
// runs on unscaled time, so the speed-up bonus does not hurry the camera.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/SingletonMB.h"
#include "game/economy/ZoneViews.h"
#include "game/progression/TutorialViews.h"

namespace game {

class InputManager;

class MainCamera : public SingletonMB<MainCamera>, public ZoneCamera, public TutorialCamera {
    ENGINE_COMPONENT(MainCamera)
public:
    static constexpr float c_DiffAspectRatio = 0.4f;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Offset", m_Offset);
        r.Field("m_SmoothStep", m_SmoothStep);
        r.Field("m_InertiaLerp", m_InertiaLerp);
        r.Field("m_MaxHorizontalBounds", m_MaxHorizontalBounds);
        r.Field("m_StartTarget", m_StartTarget);
    }

    // Called once, on the game manager's first frame, after the zones are initialised.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }

    // --- Follow (the tutorial) ---
    void LockFocus(engine::SceneObject* followed) override;
    void UnlockFocus() override { m_LockFocus = false; }
    // Follows the object of the last LockFocus again.
    void ResumeFocus() override { m_LockFocus = true; }

    // Focuses on a venue: called by a zone when the player selects it, with its focus point.
    void FixCamera(engine::SceneObject* hardFocusPoint) override;
    // The focus point of the last FixCamera, or nullptr.
    const engine::SceneObject* GetHardFocusPoint() const { return m_HardFocusPoint.Get(); }
    // Reads the zone groups' depth range again (a cinema room was added).
    void RefreshBounds() override;
    // Screen width / height + c_DiffAspectRatio: the free camera's height is m_Offset.y over it.
    float GetOffsetAspectRatio() const;

    // --- Input handlers ---
    void OnClick();
    void OnMoveStart();
    void OnMove(glm::vec3 offset);
    void OnMoveEnd();

    void Update() override;
    void UpdateMove(float posLerp, float rotLerp, bool applyOffset);

    // --- State, for the runner and tests ---
    const glm::vec3& GetTargetPosition() const { return m_TargetPosition; }
    // Read by the next Init.
    void SetStartTarget(const glm::vec3& start) { m_StartTarget = start; }
    const glm::vec3& GetInertiaOffset() const { return m_InertiaOffset; }
    const glm::vec2& GetZoneBounds() const { return m_ZoneBounds; }
    bool IsFocus() const { return m_Focus; }
    bool IsLockFocus() const { return m_LockFocus; }
    bool IsDragging() const { return m_IsDragging; }

protected:
    void OnDestroySpecific() override;

private:
    glm::vec3 m_Offset{0.0f, 30.0f, -20.0f};
    float m_SmoothStep = 4.0f;
    float m_InertiaLerp = 4.0f;
    float m_MaxHorizontalBounds = 8.0f;
    // The ground point the first screen looks at, within the bounds like any other.
    glm::vec3 m_StartTarget{0.0f};

    bool m_IsInitialised = false;
    // (minimum, maximum) of the target's z.
    glm::vec2 m_ZoneBounds{0.0f};
    bool m_LockFocus = false;
    engine::Ref<engine::SceneObject> m_Followed;
    engine::Ref<engine::SceneObject> m_HardFocusPoint;

    engine::Ref<InputManager> m_InputManager;
    engine::EventToken m_ClickToken = 0;
    engine::EventToken m_DragStartToken = 0;
    engine::EventToken m_DragToken = 0;
    engine::EventToken m_DragEndToken = 0;

    // The ground point looked at in free and follow modes; the camera's own position in focus mode.
    glm::vec3 m_TargetPosition{0.0f};
    // Euler degrees.
    glm::vec3 m_BaseRotation{0.0f};
    glm::vec3 m_TargetRotation{0.0f};
    glm::vec3 m_NextPosition{0.0f};
    bool m_IsDragging = false;
    // The glide: added to the target every frame while not dragging, decaying to zero.
    glm::vec3 m_InertiaOffset{0.0f};
    // Where leaving a venue focus returns to: x = 0 at the focus point's height and depth.
    glm::vec3 m_LastPosition{0.0f};
    bool m_Focus = false;
};

}  // namespace game
