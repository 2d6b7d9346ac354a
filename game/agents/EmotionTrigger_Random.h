// An emotion trigger that keeps drawing while a character waits at its node: from the start delay
// after the character arrived, every frame plays with the trigger's probability (so m_Proba is per
// frame), and the character's own busy flags let only one stop and one emoji run at a time. It
// follows one character, the last to arrive; any agent setting out from the node ends the watch.
//
// A draw every frame with chance p first succeeds after k failures with chance (1 - p)^k p, so the
// frames until the next play are drawn at once, when the delay is over and after each play, rather
// than one draw a frame: the same plays at the same moments in chance, for a draw per play. The
// EmotionManager looks, once a frame, at every trigger watching someone: a node nobody waits at costs
// nothing per frame, and one waited at costs a comparison until its frame comes.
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
    // The manager's step on `frame`, past the delay: the first one draws the frames to the first play,
    // each play draws those to the next. Answers the frame of the next step, or -1 when the watch is
    // over (the character gone, or a chance of 0).
    int64_t Step(int64_t frame);
    // The frames a draw every frame with this trigger's chance for `agent` would fail before its
    // first success; -1 for never (a chance of 0).
    int64_t DrawFailures(const NodeAgent_Character& agent) const;

private:
    friend class EmotionManager;

    double m_ReachTime = 0.0;  // scaled time of the last arrival
    engine::Ref<NodeAgent_Character> m_Agent;
    bool m_IsDrawn = false;  // the frames to the next play are drawn (once the delay is over)
    // In the manager's list of watching triggers; -1 when not watching. A trigger destroyed while
    // watching reads as none there, and the manager drops it.
    int32_t m_WatchIndex = -1;
};

}  // namespace game
