#include "game/agents/EmotionTrigger_Random.h"

#include "engine/core/Time.h"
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
    StartRoutine(Watch(++m_Arrivals));
}

void EmotionTrigger_Random::OnNodePassed(NodeAgent&) {
    m_Agent = nullptr;
    ++m_Arrivals;
}

// Draws on every frame on which more than the delay has passed since the arrival, for as long as the
// character is there.
engine::Routine EmotionTrigger_Random::Watch(uint32_t arrival) {
    co_await engine::WaitSeconds{m_StartDelay};
    while (arrival == m_Arrivals) {
        NodeAgent_Character* agent = m_Agent.Get();
        if (!agent) co_return;
        if (engine::Time::TimeSinceStart() - m_ReachTime > m_StartDelay) Play(*agent);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
