// The sun over the complex: one directional light shining along its object's +Z, with a soft ambient
// term so that faces turned away still read their colour. The renderer takes the first enabled one;
// without any it lights from a fixed high angle.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Scene;

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Color", m_Color);
        r.Field("m_Intensity", m_Intensity);
        r.Field("m_AmbientColor", m_AmbientColor);
    }

    static Light* GetMain(const Scene& scene);

    // The direction the light travels in, world space, unit length.
    glm::vec3 GetDirection() const;
    const glm::vec4& GetColor() const { return m_Color; }
    float GetIntensity() const { return m_Intensity; }
    const glm::vec4& GetAmbientColor() const { return m_AmbientColor; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    void SetAmbientColor(const glm::vec4& color) { m_AmbientColor = color; }

private:
    glm::vec4 m_Color{1.0f, 0.97f, 0.9f, 1.0f};
    float m_Intensity = 0.8f;
    glm::vec4 m_AmbientColor{0.45f, 0.47f, 0.55f, 1.0f};
};

}  // namespace engine
