// An emotion trigger that keeps drawing while a character waits at its node: from the start delay
// after the character arrived, every frame plays with the trigger's probability (so m_Proba is per
// frame), and the character's own busy flags let only one stop and one emoji run at a time. It
// follows one character, the last to arrive; any agent setting out from the node ends the watch.
//
// The frame's draw is the EmotionManager's to make, for every trigger watching someone: a node nobody
// waits at costs nothing per frame.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/agents/EmotionTrigger.h"

namespace game {

class EmotionManager;

class EmotionTrigger_Random : public EmotionTrigger {
    ENGINE_COMPONENT(EmotionTrigger_Random)
public:
    void OnNodeReached(NodeAgent& agent) override;
    void OnNodePassed(NodeAgent& agent) override;

    NodeAgent_Character* GetAgent() const;
    // The frame's draw: plays once more than the delay has passed since the arrival; a character
    // gone ends the watch.
    void Step(EmotionManager& manager);

private:
    friend class EmotionManager;

    double m_ReachTime = 0.0;  // scaled time of the last arrival
    engine::Ref<NodeAgent_Character> m_Agent;
    // In the manager's list of watching triggers; -1 when not watching. A trigger destroyed while
    // watching reads as none there, and the manager drops it.
    int32_t m_WatchIndex = -1;
};

}  // namespace game
