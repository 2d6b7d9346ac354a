// Rotations as the scene data writes them, Euler degrees applied about Z, then X, then Y (the
// parent's axes), and the blend every smooth turn uses.
#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat FromEulerDegrees(const glm::vec3& degrees);
// The angles FromEulerDegrees turns back into the same rotation.
glm::vec3 ToEulerDegrees(const glm::quat& rotation);
// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t);
// The turn about world up (+Y) that points forward (+Z) along `direction`, a unit vector with no
// vertical part: the look rotation of a level heading, without building its matrix. The half angle
// comes from the whole angle's cosine (z) and sine (x), by whichever half-angle formula stays exact
// near that heading: the cosine's near straight ahead, the sine's near straight back.
inline glm::quat YawRotation(const glm::vec3& direction) {
    if (direction.z >= 0.0f) {
        const float w = std::sqrt(0.5f * (1.0f + direction.z));
        return {w, 0.0f, direction.x / (2.0f * w), 0.0f};
    }
    const float y = std::copysign(std::sqrt(0.5f * (1.0f - direction.z)), direction.x);
    return {direction.x / (2.0f * y), 0.0f, y, 0.0f};
}

}  // namespace engine
