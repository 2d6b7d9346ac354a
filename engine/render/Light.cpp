/*
 * Finds the scene's light and derives its direction from the object's rotation, storing no
 * direction itself.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Light* Light::GetMain(const Scene& scene) {
    return scene.FindFirstEnabled<Light>();
}

glm::vec3 Light::GetDirection() const {
    return GetSceneObject().GetForward();
}

}  // namespace engine
