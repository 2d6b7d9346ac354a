// The player's one finger (or the mouse) as a small state machine and four events: a press, the press
// becoming a drag once it leaves the movement threshold, the drag's movement each frame in world axes,
// and the release after a drag. A press released inside the threshold is a tap: it casts a ray from
// the camera and clicks the IClickable it hits. MainCamera listens to all four events, the zone panel
// to OnClick. A gesture that begins over the interface is ignored whole. The mouse wheel plays a
// vertical drag of m_WheelStepPx a notch (press, drag, and the release once it stops turning), so a
// desktop pans the complex as a finger does.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "game/core/SingletonMB.h"

namespace game {

enum class EInputState { NONE = 0, CLICK = 1, DRAG = 2, RELEASE = 3 };

class InputManager : public SingletonMB<InputManager> {
    ENGINE_COMPONENT(InputManager)
public:
    engine::Event<> OnClick;
    engine::Event<> OnDragStart;
    // This frame's movement: a drag across the whole screen width moves m_Sensitivity world units.
    engine::Event<glm::vec3> OnDrag;
    engine::Event<> OnDragEnd;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Sensitivity", m_Sensitivity);
        r.Field("m_MinimumDistanceMovement", m_MinimumDistanceMovement);
        r.Field("m_ClickableLayer", m_ClickableLayer);
        r.Field("m_WheelStepPx", m_WheelStepPx);
    }

    void Update() override;

    EInputState GetCurrentState() const { return m_CurrentState; }

private:
    // Whether the current gesture began over the interface; read when a touch begins.
    bool ClickedOnUI(const std::optional<engine::Touch>& pointer);
    void RefreshMouseInput(const std::optional<engine::Touch>& pointer);
    void PerformRaycast(glm::vec2 screenPointPx) const;
    // The wheel's drag; true while it owns the gesture.
    bool RefreshWheel(const std::optional<engine::Touch>& pointer);

    float m_Sensitivity = 1.0f;
    float m_MinimumDistanceMovement = 10.0f;  // pixels
    int32_t m_ClickableLayer = static_cast<int32_t>(engine::LayerMask::Of(engine::LayerMask::kClickable));

    EInputState m_CurrentState = EInputState::NONE;
    // Pointer positions in pixels with y growing up the screen, so that the drag's depth follows
    // the finger (pointers report y growing down).
    glm::vec2 m_StartInputPos{0.0f};
    glm::vec2 m_PrevInputPos{0.0f};
    bool m_ClickedOnUI = false;
    float m_WheelStepPx = 120.0f;  // of a vertical drag per notch; 0 leaves the wheel alone
    bool m_IsWheeling = false;
};

}  // namespace game
