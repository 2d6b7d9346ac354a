// Ray casts against the scene's box colliders, filtered by a layer mask: what the player tapped in
// the world. Walks every enabled collider of an active object (a few dozen zones), nothing cached.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

namespace engine {

class BoxCollider;
class Scene;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    // The nearest collider the ray enters within `maxDistance`, on a layer of `layerMask`. A ray that
    // starts inside a box hits it at distance 0.
    static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray,
                                             uint32_t layerMask = LayerMask::kEverything,
                                             float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
