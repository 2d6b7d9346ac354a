// An emotion trigger that plays when a character chooses its node as the next target (heading for
// the exit, for a room), after the trigger's delay if it has one. Other agents pass by.
#pragma once

#include "game/agents/EmotionTrigger.h"

namespace game {

class EmotionTrigger_Target : public EmotionTrigger {
    ENGINE_COMPONENT(EmotionTrigger_Target)
public:
    void OnNodeTargeted(NodeAgent& agent) override;
};

}  // namespace game
