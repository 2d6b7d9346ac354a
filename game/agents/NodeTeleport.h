// A node that hides an arriving agent for a while and restarts it from another node: the exit doors
// of a cinema room. The delay runs on the teleport node, so hiding the agent does not stop it, and
// several agents may be on their way through at once.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/agents/Node.h"

namespace game {

class NodeTeleport : public Node {
    ENGINE_COMPONENT(NodeTeleport)
public:
    void Reflect(engine::Reflector& r) override;
    void Reach(NodeAgent& agent) override;

    glm::vec2 m_DelayRange{0.0f};             // minimum and maximum delay, seconds of scaled time
    engine::Ref<Node> m_TeleportDestination;  // none: the agent stays hidden

private:
    engine::Routine Teleport(engine::Ref<NodeAgent> agent);
};

}  // namespace game
