/*
 * Answers from the agent's own saved anchor, never from the base rule.
 */
#include "game/agents/NodeBackToAnchor.h"

#include "game/agents/NodeAgent.h"

namespace game {

Node* NodeBackToAnchor::EvaluateNexts(NodeAgent& agent) {
    return agent.GetSavedAnchor().m_NodeAnchor.Get();
}

}  // namespace game
