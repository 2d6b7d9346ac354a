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
    EndWatch();
    m_Watch = StartRoutine(Watch());
}

void EmotionTrigger_Random::OnNodePassed(NodeAgent&) {
    m_Agent = nullptr;
    EndWatch();
}

// Agents pass the line's places all day: a watch already over is not looked for again.
void EmotionTrigger_Random::EndWatch() {
    if (m_Watch.IsNone()) return;
    StopRoutine(m_Watch);
    m_Watch = {};
}

// Draws on every frame on which more than the delay has passed since the arrival, for as long as the
// character is there.
engine::Routine EmotionTrigger_Random::Watch() {
    co_await engine::WaitSeconds{m_StartDelay};
    while (NodeAgent_Character* agent = m_Agent.Get()) {
        if (engine::Time::TimeSinceStart() - m_ReachTime > m_StartDelay) Play(*agent);
        co_await engine::NextFrame{};
    }
    m_Watch = {};
}

}  // namespace game
