/*
 * A cast drops agents that are not characters before the base's delay and draw.
 */
#include "game/agents/EmotionTrigger_Target.h"

#include "game/agents/NodeAgent_Character.h"

namespace game {

void EmotionTrigger_Target::OnNodeTargeted(NodeAgent& agent) {
    if (auto* character = dynamic_cast<NodeAgent_Character*>(&agent)) PlayAfterDelay(*character);
}

}  // namespace game
