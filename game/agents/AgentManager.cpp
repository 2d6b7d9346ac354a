#include "game/agents/AgentManager.h"

#include "game/agents/NodeAgent.h"

namespace game {

void AgentManager::RegisterAgent(NodeAgent& agent) {
    if (IsRegistered(agent)) return;
    agent.m_Registry = this;
    agent.m_RegistryIndex = static_cast<int32_t>(m_Agents.size());
    m_Agents.emplace_back(&agent);
}

void AgentManager::UnregisterAgent(NodeAgent& agent) {
    if (!IsRegistered(agent)) return;
    const auto index = static_cast<size_t>(agent.m_RegistryIndex);
    if (index + 1 != m_Agents.size()) {
        m_Agents[index] = m_Agents.back();
        if (NodeAgent* moved = m_Agents[index].Get()) moved->m_RegistryIndex = static_cast<int32_t>(index);
    }
    m_Agents.pop_back();
    agent.m_Registry = nullptr;
    agent.m_RegistryIndex = -1;
}

// The agent's own record is checked against the list: a copy of a registered agent carries the record
// but is not in the list.
bool AgentManager::IsRegistered(const NodeAgent& agent) const {
    const auto index = static_cast<size_t>(agent.m_RegistryIndex);
    return agent.m_Registry.Get() == this && agent.m_RegistryIndex >= 0 && index < m_Agents.size() &&
           m_Agents[index].GetHandle() == agent.GetHandle();
}

// By index over the agents listed when the call began: the status handlers only set animation
// triggers, but a handler that played a new agent must not invalidate the loop.
void AgentManager::Pause() {
    m_IsPaused = true;
    const size_t count = m_Agents.size();
    for (size_t i = 0; i < count && i < m_Agents.size(); ++i) {
        if (NodeAgent* agent = m_Agents[i].Get()) agent->Pause();
    }
}

void AgentManager::Resume() {
    m_IsPaused = false;
    const size_t count = m_Agents.size();
    for (size_t i = 0; i < count && i < m_Agents.size(); ++i) {
        if (NodeAgent* agent = m_Agents[i].Get()) agent->Resume();
    }
}

}  // namespace game
