// Base of the components that build a piece of waypoint graph at run time between an authored in
// node and out node (the waiting lines of the ticket office). CreateNode gives each built node an
// object of its own under the feature.
#pragma once

#include <cassert>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/agents/Node.h"

namespace game {

class Feature : public engine::Component {
public:
    void Reflect(engine::Reflector& r) override;

    // A new object named `name` under `parent`, keeping its world placement (identity rotation and
    // unit scale in the world), at world `position`, with a node of kind T on it.
    template <class T>
    T& CreateNode(const std::string& name, const glm::vec3& position, engine::SceneObject& parent) {
        assert(parent.GetScene() && "nodes are built in a scene, not in a template");
        engine::SceneObject& object = parent.GetScene()->CreateObject(name);
        object.SetParent(&parent, true);
        object.SetPosition(position);
        return object.AddComponent<T>();
    }

    // --- Authored ---
    engine::Ref<Node> m_In;
    engine::Ref<Node> m_Out;
};

}  // namespace game
