// Hands the primary pointer to the interface each frame: presses, leaves and releases for buttons and
// toggles, drags for sliders. One per scene, on any object; it updates before the game's own input
// (create it first), so a tap that starts on a button can be told apart from a tap on the world
// through UIHitTest::IsPointerOverUI.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class Slider;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    EventSystem() = default;

    void Update() override;
    void OnDestroy() override;

private:
    Ref<Button> m_PressedButton;
    Ref<Slider> m_DraggedSlider;
};

}  // namespace engine
