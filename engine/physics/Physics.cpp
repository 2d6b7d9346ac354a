#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

// Slab test in the box's own space, where it is axis-aligned. Distances stay in world units because
// the direction is carried over unnormalised: a parameter t means the same point in both spaces.
std::optional<float> EnterDistance(const BoxCollider& box, const Ray& ray) {
    const glm::mat4 toLocal = glm::inverse(box.GetSceneObject().GetLocalToWorld());
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - box.GetCenter();
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(box.GetSize()) * 0.5f;
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return std::nullopt;
    }
    return near;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, uint32_t layerMask, float maxDistance) {
    // A tap is a cold path (once per touch), so a local list is fine here.
    std::vector<BoxCollider*> colliders;
    scene.FindAll(colliders);
    std::optional<RaycastHit> best;
    for (BoxCollider* collider : colliders) {
        if (!collider->IsEnabled()) continue;
        if ((LayerMask::Of(collider->GetSceneObject().GetLayer()) & layerMask) == 0) continue;
        const std::optional<float> distance = EnterDistance(*collider, ray);
        if (!distance || *distance > maxDistance) continue;
        if (!best || *distance < best->distance)
            best = RaycastHit{collider, ray.origin + ray.direction * *distance, *distance};
    }
    return best;
}

}  // namespace engine
