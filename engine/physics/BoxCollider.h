// A box that rays can hit: centred on its object at `m_Center` (object space) with `m_Size`, turned
// and scaled with the object. Tappable zones carry one on the Clickable layer; the camera's ray cast
// finds it. There is no dynamics: the game only ever asks what lies under a finger.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class BoxCollider : public Component {
    ENGINE_COMPONENT(BoxCollider)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Center", m_Center);
        r.Field("m_Size", m_Size);
    }

    const glm::vec3& GetCenter() const { return m_Center; }
    void SetCenter(const glm::vec3& center) { m_Center = center; }
    const glm::vec3& GetSize() const { return m_Size; }
    void SetSize(const glm::vec3& size) { m_Size = size; }

private:
    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
};

}  // namespace engine
