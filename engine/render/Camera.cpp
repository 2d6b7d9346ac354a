/*
 * Converts between world space and the screen, using the object's transform and a vertical field
 * of view. ScreenPointToRay builds its ray directly from the axes, while WorldToScreenPoint goes
 * through both matrices, so a change of convention must reach both.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Camera* Camera::GetMain(const Scene& scene) {
    return scene.FindFirstEnabled<Camera>();
}

glm::mat4 Camera::GetViewMatrix() const {
    const SceneObject& object = GetSceneObject();
    const glm::vec3 eye = object.GetPosition();
    // Left-handed like the scene's own axes: looking down +Z with +Y up, +X is to the right.
    return glm::lookAtLH(eye, eye + object.GetForward(), object.GetUp());
}

glm::mat4 Camera::GetProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), std::max(aspect, 1e-4f), m_NearClip, m_FarClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const float width = std::max(screenSize.x, 1.0f);
    const float height = std::max(screenSize.y, 1.0f);
    // Pixels to -1..1 with y flipped: the top left (0, 0) becomes (-1, 1).
    const glm::vec2 ndc{2.0f * screenPoint.x / width - 1.0f, 1.0f - 2.0f * screenPoint.y / height};
    const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    const SceneObject& object = GetSceneObject();
    const glm::vec3 forward = object.GetForward();
    const glm::vec3 right = object.GetRight();
    const glm::vec3 up = object.GetUp();
    // The aspect widens only the sideways part: at 90 degrees on a 200 x 100 screen, the right
    // edge is forward + 2 * right.
    const glm::vec3 direction = forward + right * (ndc.x * tanHalf * width / height) + up * (ndc.y * tanHalf);
    return Ray{object.GetPosition(), glm::normalize(direction)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 clip =
        GetProjectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * GetViewMatrix() * glm::vec4(world, 1.0f);
    // Keeps the division finite for points level with the eye. The returned z is the untouched
    // clip.w, negative behind the camera.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {(clip.x / w * 0.5f + 0.5f) * screenSize.x, (0.5f - clip.y / w * 0.5f) * screenSize.y, clip.w};
}

}  // namespace engine
