// The end of a passenger's visit: from here it walks straight back to the anchor where its car
// waits, whatever that anchor's lock or capacity.
#pragma once

#include "game/agents/Node.h"

namespace game {

class NodeBackToAnchor : public Node {
    ENGINE_COMPONENT(NodeBackToAnchor)
public:
    // The agent's saved anchor node; none (it waits here) for an agent that has none.
    Node* EvaluateNexts(NodeAgent& agent) override;
};

}  // namespace game
