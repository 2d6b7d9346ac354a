// An emotion trigger that keeps drawing while a character waits at its node: from the start delay
// after the character arrived, every frame plays with the trigger's probability (so m_Proba is per
// frame), and the character's own busy flags let only one stop and one emoji run at a time. It
// follows one character, the last to arrive; any agent setting out from the node ends the watch.
//
// The watch is a routine started by the arrival, rather than a per-frame step of every trigger: a
// node nobody waits at costs nothing, and a watch costs nothing until its delay is over. A watch
// that no longer follows the last arrival ends by itself at its next step.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/agents/EmotionTrigger.h"

namespace game {

class EmotionTrigger_Random : public EmotionTrigger {
    ENGINE_COMPONENT(EmotionTrigger_Random)
public:
    void OnNodeReached(NodeAgent& agent) override;
    void OnNodePassed(NodeAgent& agent) override;

    NodeAgent_Character* GetAgent() const;

private:
    engine::Routine Watch(uint32_t arrival);

    double m_ReachTime = 0.0;  // scaled time of the last arrival
    engine::Ref<NodeAgent_Character> m_Agent;
    uint32_t m_Arrivals = 0;  // counts arrivals and departures: the watch of an earlier one stops
};

}  // namespace game
