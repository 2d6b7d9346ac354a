#include "game/agents/NodeTeleport.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"

namespace game {

void NodeTeleport::Reflect(engine::Reflector& r) {
    Node::Reflect(r);
    r.Field("m_DelayRange", m_DelayRange);
    r.Field("m_TeleportDestination", m_TeleportDestination);
}

// The routine's first stretch hides the agent at once, inside the arrival; the agent's own evaluation
// that follows then blocks it (a teleport node has no nexts), and Play sets it walking again.
void NodeTeleport::Reach(NodeAgent& agent) {
    Node::Reach(agent);
    StartRoutine(Teleport(engine::Ref<NodeAgent>(&agent)));
}

engine::Routine NodeTeleport::Teleport(engine::Ref<NodeAgent> agent) {
    agent->GetSceneObject().SetActive(false);
    co_await engine::WaitSeconds{engine::Random::Range(m_DelayRange.x, m_DelayRange.y)};
    NodeAgent* arrived = agent.Get();
    Node* destination = m_TeleportDestination.Get();
    if (!arrived || !destination) co_return;
    engine::SceneObject& object = arrived->GetSceneObject();
    object.SetPosition(destination->GetPosition());
    object.SetActive(true);
    // The teleport node, on which the agent was still listed, raises onNodePassed here.
    arrived->Play(*destination);
}

}  // namespace game
