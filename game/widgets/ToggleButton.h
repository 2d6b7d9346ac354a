// The look of an on/off switch: shows its "on" mark while on. The view that owns the option decides
// what a tap does (SettingsView for the haptics).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class ToggleButton : public engine::Component {
    ENGINE_COMPONENT(ToggleButton)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_ToggleOn", m_ToggleOn); }

    void Toggle(bool isActive);
    // The "on" mark is shown.
    bool IsOn() const;

private:
    engine::Ref<engine::SceneObject> m_ToggleOn;
};

}  // namespace game
