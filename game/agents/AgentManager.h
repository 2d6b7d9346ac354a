// The scene-wide registry of live agents: agents enter it when they are first played and leave it
// when they are destroyed. The game manager freezes and unfreezes every agent through it (the global
// pause of the tutorial and of prestige); the road generators join it with the parking venue.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"

namespace game {

class NodeAgent;

class AgentManager : public SingletonMB<AgentManager> {
    ENGINE_COMPONENT(AgentManager)
public:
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

private:
    // In no promised order: leaving swaps the last agent into the gap, so it costs O(1).
    std::vector<engine::Ref<NodeAgent>> m_Agents;
    bool m_IsPaused = false;
};

}  // namespace game
