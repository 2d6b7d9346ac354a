/*
 * Completes the base arrival first, then has the agent's scene destroy its object.
 */
#include "game/agents/NodeDestroy.h"

#include "engine/core/Scene.h"
#include "game/agents/NodeAgent.h"

namespace game {

void NodeDestroy::Reach(NodeAgent& agent) {
    Node::Reach(agent);
    if (engine::Scene* scene = agent.GetScene()) scene->Destroy(agent.GetSceneObject());
}

}  // namespace game
