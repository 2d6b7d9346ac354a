// Rotations as the scene data writes them, Euler degrees applied about Z, then X, then Y (the
// parent's axes), and the blend every smooth turn uses.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat FromEulerDegrees(const glm::vec3& degrees);
// The angles FromEulerDegrees turns back into the same rotation.
glm::vec3 ToEulerDegrees(const glm::quat& rotation);
// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t);
// The turn about world up (+Y) that points forward (+Z) along `direction`, a unit vector with no
// vertical part: the look rotation of a level heading, without building its matrix.
glm::quat YawRotation(const glm::vec3& direction);

}  // namespace engine
