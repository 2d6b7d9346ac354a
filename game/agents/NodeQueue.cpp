#include "game/agents/NodeQueue.h"

#include "engine/core/Time.h"
#include "game/agents/NodeAgent.h"

namespace game {

namespace {

float Now() {
    return static_cast<float>(engine::Time::TimeSinceStart());
}

}  // namespace

void NodeQueue::Reflect(engine::Reflector& r) {
    Node::Reflect(r);
    r.Field("m_PassRate", m_PassRate);
}

void NodeQueue::Awake() {
    m_Agents.clear();
}

void NodeQueue::ResetTimer() {
    m_Time = Now();
    OnNodeCooldownStart.Raise();
}

void NodeQueue::Reach(NodeAgent& agent) {
    Node::Reach(agent);
    if (m_Agents.empty()) ResetTimer();
    m_Agents.emplace_back(&agent);
}

// Two releases are always more than a pass rate apart: a release restarts the wait while agents remain.
Node* NodeQueue::EvaluateNexts(NodeAgent& agent) {
    const float elapsed = Now() - m_Time;
    if (elapsed <= m_PassRate) {
        OnNodeCooldown.Raise(elapsed / m_PassRate);
        return nullptr;
    }
    if (m_Agents.empty() || m_Agents.front().GetHandle() != agent.GetHandle()) return nullptr;
    m_Agents.erase(m_Agents.begin());
    if (m_Agents.empty()) {
        OnNodeCooldownEnd.Raise();
    } else {
        ResetTimer();
    }
    return Node::EvaluateNexts(agent);
}

// A destroyed agent leaves the waiting order too, or the agents behind it would wait for it forever.
void NodeQueue::ForgetAgent(NodeAgent& agent) {
    Node::ForgetAgent(agent);
    std::erase_if(m_Agents, [&agent](const auto& waiting) { return waiting.GetHandle() == agent.GetHandle(); });
}

}  // namespace game
