/*
 * Converts between Euler degrees and quaternions, both directions composing yaw times pitch times
 * roll so that they agree, and blends two rotations.
 */
#include "engine/core/Rotations.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // q and -q are the same rotation; a negative dot product means the blend would take the long
    // way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(glm::lerp(from, to, t));
}

}  // namespace engine
