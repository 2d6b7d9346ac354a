#include "game/agents/AgentManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeGenerator.h"
// The one include of agents/ from a higher floor: the registry reads the parking's generator list.

namespace game {

void AgentManager::Reflect(engine::Reflector& r) {
    r.Field("m_ParkingZone", m_ParkingZone);
}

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
void AgentManager::OnNodeSettingChanged() {
    ++m_SettingsVersion;
    for (const engine::Ref<NodeAgent>& listed : m_Agents) {
        if (NodeAgent* agent = listed.Get()) agent->Wake();
    }
}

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

// --- Generators ---

void AgentManager::RegisterGenerators() {
    if (m_HasGenerators) return;
    const GeneratorHost* parking = m_ParkingZone.Get();
    if (!parking) return;
    m_Generators = parking->GetGenerators();
    m_HasGenerators = true;
}

void AgentManager::PauseGenerators() {
    RegisterGenerators();
    for (const engine::Ref<NodeGenerator>& generator : m_Generators) {
        if (generator) generator->Stop();
    }
}

void AgentManager::ResumeGenerators() {
    RegisterGenerators();
    for (const engine::Ref<NodeGenerator>& generator : m_Generators) {
        if (generator) generator->Play();
    }
}

NodeAgent* AgentManager::CreateAgentFromGenerator(int32_t id) {
    RegisterGenerators();
    if (id < 0 || id >= GetGeneratorCount()) {
        engine::Log::Error("AgentManager : there is no generator " + std::to_string(id) + " (" +
                           std::to_string(GetGeneratorCount()) + " registered)");
        return nullptr;
    }
    NodeGenerator* generator = m_Generators[static_cast<size_t>(id)].Get();
    return generator ? generator->CreateAgent() : nullptr;
}

void AgentManager::ForceGeneration() {
    RegisterGenerators();
    for (const engine::Ref<NodeGenerator>& generator : m_Generators) {
        if (generator) generator->CreateAgent();
    }
}

}  // namespace game
