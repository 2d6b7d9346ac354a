/*
 * A cast picks out the characters; the base then handles delay, probability and type.
 */
#include "game/agents/EmotionTrigger_Out.h"

#include "game/agents/NodeAgent_Character.h"

namespace game {

void EmotionTrigger_Out::OnNodePassed(NodeAgent& agent) {
    if (auto* character = dynamic_cast<NodeAgent_Character*>(&agent)) PlayAfterDelay(*character);
}

}  // namespace game
