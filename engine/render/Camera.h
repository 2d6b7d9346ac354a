// The eye of the scene: a perspective camera at its object's transform, looking down its +Z. The
// renderer draws through the first enabled camera it finds (Camera::GetMain); physics casts rays
// from it through screen points, so taps and drawing agree on what lies under a finger.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Scene;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_FieldOfView", m_FieldOfView);
        r.Field("m_NearClip", m_NearClip);
        r.Field("m_FarClip", m_FarClip);
        r.Field("m_BackgroundColor", m_BackgroundColor);
    }

    // The first active and enabled camera of the scene, or nullptr.
    static Camera* GetMain(const Scene& scene);

    // Vertical field of view in degrees: the phone is portrait, so the height is what stays fixed.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetNearClip() const { return m_NearClip; }
    float GetFarClip() const { return m_FarClip; }
    void SetFarClip(float distance) { m_FarClip = distance; }
    const glm::vec4& GetBackgroundColor() const { return m_BackgroundColor; }

    // World to view, left-handed as the scene is: the camera's +X is the screen's right.
    glm::mat4 GetViewMatrix() const;
    // OpenGL clip space for a screen of that aspect (width / height).
    glm::mat4 GetProjectionMatrix(float aspect) const;
    // A ray from the eye through a point of a screen of `screenSize` pixels, the origin at the top left
    // (the way pointer positions arrive).
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    // Where a world point lands on that screen (top-left origin); z is the distance along the view.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

private:
    float m_FieldOfView = 40.0f;
    float m_NearClip = 0.5f;
    float m_FarClip = 1000.0f;
    glm::vec4 m_BackgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
};

}  // namespace engine
