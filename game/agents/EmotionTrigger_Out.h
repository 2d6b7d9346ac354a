// An emotion trigger that plays when a character sets out from its node (bought a ticket, served
// at a counter, on its way home), after the trigger's delay if it has one. Other agents pass by.
#pragma once

#include "game/agents/EmotionTrigger.h"

namespace game {

class EmotionTrigger_Out : public EmotionTrigger {
    ENGINE_COMPONENT(EmotionTrigger_Out)
public:
    void OnNodePassed(NodeAgent& agent) override;
};

}  // namespace game
