// Gives a venue its tappable box: on creation it adds a box collider over the authored rectangle of
// the object's ground plane and puts the object on the "Clickable" layer, where the tap ray looks.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace game {

class ClickableZone : public engine::Component {
    ENGINE_COMPONENT(ClickableZone)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_HeightLayer", m_HeightLayer);
        r.Field("m_RectClickableScale", m_RectClickableScale);
    }

    void Awake() override;

private:
    // A quarter unit of box height per layer.
    int32_t m_HeightLayer = 1;
    // x, y (centre, local ground plane), width, height.
    glm::vec4 m_RectClickableScale{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace game
