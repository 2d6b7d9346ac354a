// Lifts a point of the ground plane's 2D form into the world: the drag's screen fractions become a
// world offset on the ground, and a venue's clickable rectangle becomes its box's centre.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

struct ExtensionVector2 {
    // (x, height, y): the 2D y runs along the world's depth.
    static glm::vec3 ToVector3(glm::vec2 vector2, float height) { return {vector2.x, height, vector2.y}; }
};

}  // namespace game
