// Authored settings of a sliding content strip (the content's rectangle, the zones it follows and
// its rest position, for a canvas 1080 units wide). It has no behaviour of its own; the scene keeps
// its values for the interface that moves the strip.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ZoneManager;

class UISlider : public engine::Component {
    ENGINE_COMPONENT(UISlider)
public:
    static constexpr float c_CanvasResolutionX = 1080.0f;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::RectTransform> m_ContentTransform;
    engine::Ref<ZoneManager> m_ZoneManager;
    glm::vec2 m_AnchoredPosition{0.0f};
};

}  // namespace game
