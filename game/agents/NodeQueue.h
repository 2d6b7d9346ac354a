// A node that lets the agents standing at it through one at a time, one release per pass rate: the
// ticket sale spots. The countdown visual follows its three cooldown events; the ticket office writes
// the pass rate as its speed track grows.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/agents/Node.h"

namespace game {

class NodeQueue : public Node {
    ENGINE_COMPONENT(NodeQueue)
public:
    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    // Starts a wait now.
    void ResetTimer();
    // Releases the agent at the head of the waiting order once the wait is over, through the base rule.
    Node* EvaluateNexts(NodeAgent& agent) override;
    // Its evaluation counts the pass rate down and reports it every frame.
    bool LetsBlockedAgentsSleep() const override { return false; }
    void Reach(NodeAgent& agent) override;

    int GetWaitingCount() const { return static_cast<int>(m_Agents.size()); }

    engine::Event<float> OnNodeCooldown;  // progress of the current wait, 0 to 1, while agents wait
    engine::Event<> OnNodeCooldownStart;
    engine::Event<> OnNodeCooldownEnd;  // the waiting order emptied at a release

    float m_PassRate = 1.0f;  // seconds between two releases; must be positive
    float m_Time = 0.0f;      // scaled time at which the current wait began

protected:
    void ForgetAgent(NodeAgent& agent) override;

private:
    // The queue's own waiting order, head first, apart from the agent list every node keeps: agents on
    // their way here are listed on the node but not yet waiting.
    std::vector<engine::Ref<NodeAgent>> m_Agents;
};

}  // namespace game
