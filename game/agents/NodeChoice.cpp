/*
 * Reach draws a choice once and forces the agent's path toward its target, while EvaluateNexts
 * just offers the exit. Each choice keeps a counter that SendAgent raises and the exit node's
 * reached event lowers, and eligibility compares it with the target's capacity. A choice needs its
 * counter before it sends anyone, or nothing is counted.
 */
#include "game/agents/NodeChoice.h"

#include "engine/core/Random.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/WeightedDraw.h"

namespace game {

// --- Choice ---

NodeChoice::Choice::Choice(int32_t weight, Node* target, Node* exitNode)
    : m_Weight(weight), m_Target(target), m_ExitNode(exitNode) {
    Init();
}

void NodeChoice::Choice::Reflect(engine::Reflector& r) {
    r.Field("m_Weight", m_Weight, c_WeightRange);
    r.Field("m_Target", m_Target);
    r.Field("m_ExitNode", m_ExitNode);
}

void NodeChoice::Choice::Init() {
    m_Count = std::make_shared<int32_t>(0);
    Node* exitNode = m_ExitNode.Get();
    if (!exitNode) return;
    exitNode->onNodeReached.Add([count = m_Count](NodeAgent&) { --*count; });
}

bool NodeChoice::Choice::IsElligible() const {
    const Node* target = m_Target.Get();
    return target && !target->m_Locked && GetCount() < target->GetCapacity();
}

void NodeChoice::Choice::SendAgent(Node& from, NodeAgent& agent) {
    // Counted only when a path was set: an agent that never set out would hold a place it could
    // not give back.
    if (agent.SetPathTo(&from, m_Target.Get()) && m_Count) ++*m_Count;
}

// Every agent that reaches the exit node counts, whether this choice sent it or not.
void NodeChoice::Choice::OnExitNodeReached(NodeAgent&) {
    if (m_Count) --*m_Count;
}

// --- NodeChoice ---

void NodeChoice::Reflect(engine::Reflector& r) {
    Node::Reflect(r);
    r.Field("m_DefaultChoice", m_DefaultChoice);
    r.Field("m_Choices", m_Choices);
}

void NodeChoice::Awake() {
    m_Indexes.clear();
    // m_DefaultChoice gets no counter here; DrawChoice falls back on it without testing
    // eligibility.
    for (Choice& choice : m_Choices) choice.Init();
}

// Runs before the agent's own evaluation, which then takes the first node of the forced path.
void NodeChoice::Reach(NodeAgent& agent) {
    Node::Reach(agent);
    if (Choice* chosen = DrawChoice()) chosen->SendAgent(*this, agent);
}

NodeChoice::Choice* NodeChoice::DrawChoice() {
    m_Indexes.clear();
    for (size_t i = 0; i < m_Choices.size(); ++i) {
        if (!m_Choices[i].IsElligible()) continue;
        // Weights 2 and 1 give the list 0, 0, 1, so the first choice wins two draws in three; a
        // weight of 0 or less adds no lot.
        for (int32_t lot = 0; lot < m_Choices[i].m_Weight; ++lot) m_Indexes.push_back(static_cast<int32_t>(i));
    }
    if (m_Indexes.empty()) return m_DefaultChoice.m_Target ? &m_DefaultChoice : nullptr;
    const int drawn = engine::Random::Range(0, static_cast<int>(m_Indexes.size()));
    return &m_Choices[static_cast<size_t>(m_Indexes[static_cast<size_t>(drawn)])];
}

Node* NodeChoice::EvaluateNexts(NodeAgent&) {
    return m_Exit.Get();
}

}  // namespace game
