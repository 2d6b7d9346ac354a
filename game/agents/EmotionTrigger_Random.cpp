#include "game/agents/EmotionTrigger_Random.h"

#include "engine/core/Time.h"
#include "game/agents/NodeAgent_Character.h"

namespace game {

NodeAgent_Character* EmotionTrigger_Random::GetAgent() const {
    return m_Agent.Get();
}

void EmotionTrigger_Random::Update() {
    NodeAgent_Character* agent = m_Agent.Get();
    if (!agent || engine::Time::TimeSinceStart() - m_ReachTime <= m_StartDelay) return;
    Play(*agent);
}

void EmotionTrigger_Random::OnNodeReached(NodeAgent& agent) {
    auto* character = dynamic_cast<NodeAgent_Character*>(&agent);
    if (!character) return;
    m_Agent = character;
    m_ReachTime = engine::Time::TimeSinceStart();
}

void EmotionTrigger_Random::OnNodePassed(NodeAgent&) {
    m_Agent = nullptr;
}

}  // namespace game
