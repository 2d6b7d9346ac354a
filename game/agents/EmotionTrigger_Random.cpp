#include "game/agents/EmotionTrigger_Random.h"

#include "engine/core/Time.h"
#include "game/agents/EmotionManager.h"
#include "game/agents/NodeAgent_Character.h"

namespace game {

NodeAgent_Character* EmotionTrigger_Random::GetAgent() const {
    return m_Agent.Get();
}

void EmotionTrigger_Random::OnNodeReached(NodeAgent& agent) {
    auto* character = dynamic_cast<NodeAgent_Character*>(&agent);
    if (!character) return;
    m_Agent = character;
    m_ReachTime = engine::Time::TimeSinceStart();
    if (EmotionManager* manager = EmotionManager::Instance()) manager->StartWatching(*this);
}

void EmotionTrigger_Random::OnNodePassed(NodeAgent&) {
    m_Agent = nullptr;
    if (m_WatchIndex < 0) return;
    if (EmotionManager* manager = EmotionManager::Instance()) manager->StopWatching(*this);
}

void EmotionTrigger_Random::Step(EmotionManager& manager) {
    NodeAgent_Character* agent = m_Agent.Get();
    if (!agent) {
        manager.StopWatching(*this);
        return;
    }
    if (engine::Time::TimeSinceStart() - m_ReachTime > m_StartDelay) Play(*agent);
}

}  // namespace game
