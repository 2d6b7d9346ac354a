// The registry of every agent (cars and people) and the road generators. For now it only keeps the
// pause flag that the game manager sets; the agents work fills in the registry.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class AgentManager : public SingletonMB<AgentManager> {
    ENGINE_COMPONENT(AgentManager)
public:
    void Pause() { m_IsPaused = true; }
    void Resume() { m_IsPaused = false; }
    bool IsPaused() const { return m_IsPaused; }

private:
    bool m_IsPaused = false;
};

}  // namespace game
