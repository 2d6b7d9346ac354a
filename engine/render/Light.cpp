#include "engine/render/Light.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Light* Light::GetMain(const Scene& scene) {
    if (Light* first = scene.FindFirst<Light>(); !first || first->IsEnabled()) return first;
    std::vector<Light*> lights;
    scene.FindAll(lights);
    for (Light* light : lights)
        if (light->IsEnabled()) return light;
    return nullptr;
}

glm::vec3 Light::GetDirection() const { return GetSceneObject().GetForward(); }

}  // namespace engine
