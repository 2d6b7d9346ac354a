#include "game/decor/EarthSpinScript.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void EarthSpinScript::Update() {
    engine::SceneObject& object = GetSceneObject();
    const float degrees = speed * engine::Time::DeltaTime();
    // About the world's up axis: the turn goes before the object's own rotation.
    object.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * object.GetRotation());
}

}  // namespace game
