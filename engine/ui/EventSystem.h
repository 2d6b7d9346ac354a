// Hands the primary pointer to the interface each frame: presses, leaves and releases for buttons and
// toggles, drags for sliders. It also answers the keys every screen answers alike: the back key
// (Escape, a phone's back button) presses the topmost back control (UIBackControl), and F11 turns
// full screen on and off (Application::SetFullscreen). One per scene, on any object; it updates before the game's own
// input (create it first), so a tap that starts on a button can be told apart from a tap on the world through
// UIHitTest::IsPointerOverUI.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class Scene;
class Slider;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    EventSystem() = default;

    void Update() override;
    void OnDestroy() override;

    // The button the back key would press now, if any.
    static Button* FindBackControl(const Scene& scene);

private:
    void RoutePointer(const Scene& scene);
    Ref<Button> m_PressedButton;
    Ref<Slider> m_DraggedSlider;
};

}  // namespace engine
