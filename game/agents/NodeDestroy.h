// A node that removes the agents reaching it from the scene: the end of the road. The destruction
// takes effect at the end of the frame, so the rest of the arrival still runs with the agent.
#pragma once

#include "game/agents/Node.h"

namespace game {

class NodeDestroy : public Node {
    ENGINE_COMPONENT(NodeDestroy)
public:
    void Reach(NodeAgent& agent) override;
};

}  // namespace game
