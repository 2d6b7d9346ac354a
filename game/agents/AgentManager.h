// The scene-wide registry of live agents and of the road generators: agents enter it when they are
// first played and leave it when they are destroyed. The game manager freezes and unfreezes every
// agent through it (the global pause of the tutorial and of prestige); the tutorial stops, restarts
// and triggers the parking's generators through it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/GeneratorHost.h"
#include "game/core/SingletonMB.h"

namespace game {

class NodeAgent;
class NodeGenerator;

class AgentManager : public SingletonMB<AgentManager> {
    ENGINE_COMPONENT(AgentManager)
public:
    void Reflect(engine::Reflector& r) override;

    // Each agent is listed at most once; registering it again does nothing.
    void RegisterAgent(NodeAgent& agent);
    void UnregisterAgent(NodeAgent& agent);
    bool IsRegistered(const NodeAgent& agent) const;
    int GetAgentCount() const { return static_cast<int>(m_Agents.size()); }

    // Every registered agent at once. Agents played during a pause are not paused: a pause freezes
    // only the agents that already exist.
    void Pause();
    void Resume();
    bool IsPaused() const { return m_IsPaused; }
    // Every registered agent, in no promised order; some may be waiting for the end of the frame to go.
    const std::vector<engine::Ref<NodeAgent>>& GetAgents() const { return m_Agents; }

    // --- Sleeping agents ---
    // A node setting changed somewhere (NodeSetting): every agent asleep on the graph wakes, and
    // nodes join their sources' watchers again at the next sleep.
    void OnNodeSettingChanged();
    // Counts the setting changes since the registry was made, from 1.
    uint64_t GetSettingsVersion() const { return m_SettingsVersion; }

    // --- Generators ---
    // Copies the parking's generator list, once: generators added to the parking later are not seen.
    // Without a parking nothing is copied, and the next call tries again.
    void RegisterGenerators();
    void PauseGenerators();
    // Each generator starts a whole new period: the next car comes a full period later, not at once.
    void ResumeGenerators();
    // Spawns one agent from generator `id` (0-based) now; none for an index out of the list (logged).
    NodeAgent* CreateAgentFromGenerator(int32_t id);
    // One agent from every generator now.
    void ForceGeneration();
    int GetGeneratorCount() const { return static_cast<int>(m_Generators.size()); }

    engine::InterfaceRef<GeneratorHost> m_ParkingZone;  // authored: the parking, whose generators these are

private:
    // In no promised order: leaving swaps the last agent into the gap, so it costs O(1).
    std::vector<engine::Ref<NodeAgent>> m_Agents;
    bool m_IsPaused = false;
    uint64_t m_SettingsVersion = 1;
    std::vector<engine::Ref<NodeGenerator>> m_Generators;
    bool m_HasGenerators = false;  // the list was copied; it is never refreshed
};

}  // namespace game
