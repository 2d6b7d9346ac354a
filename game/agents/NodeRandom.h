// A node kind of its own for authoring only: level designers place it where they mean a plain waypoint
// in a random spot of the flow. It behaves exactly as a Node.
#pragma once

#include "game/agents/Node.h"

namespace game {

class NodeRandom : public Node {
    ENGINE_COMPONENT(NodeRandom)
};

}  // namespace game
