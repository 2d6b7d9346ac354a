/*
 * Tracks the last character to arrive and turns a per-frame chance into a frame number to wait
 * for. OnNodeReached records the character and registers with the manager, whose Update calls Step
 * until it answers -1 or OnNodePassed stops the watch.
 */
#include "game/agents/EmotionTrigger_Random.h"

#include <cmath>

#include "engine/core/Random.h"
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
    m_IsDrawn = false;
    if (EmotionManager* manager = EmotionManager::Instance()) manager->StartWatching(*this, m_ReachTime + m_StartDelay);
}

void EmotionTrigger_Random::OnNodePassed(NodeAgent&) {
    m_Agent = nullptr;
    if (m_WatchIndex < 0) return;
    if (EmotionManager* manager = EmotionManager::Instance()) manager->StopWatching(*this);
}

int64_t EmotionTrigger_Random::Step(int64_t frame) {
    NodeAgent_Character* agent = m_Agent.Get();
    if (!agent) return -1;
    if (!m_IsDrawn) {
        // The first frame past the delay is the first draw.
        m_IsDrawn = true;
        const int64_t failures = DrawFailures(*agent);
        // Zero failures means this very frame succeeds, so control falls through to the play; 2
        // failures on frame 100 answer 102.
        if (failures != 0) return failures < 0 ? -1 : frame + failures;
    }
    PlayDrawnType(*agent);
    const int64_t failures = DrawFailures(*agent);
    // The extra 1 skips the frame just played: after a play on frame 100, 2 failures give 103.
    return failures < 0 ? -1 : frame + 1 + failures;
}

int64_t EmotionTrigger_Random::DrawFailures(const NodeAgent_Character& agent) const {
    const double chance = static_cast<double>(m_Proba) * static_cast<double>(agent.m_EmotionProbaFactor);
    if (chance >= 1.0) return 0;
    if (chance <= 0.0) return -1;
    // 1 - the draw is in (0, 1], so its logarithm is finite.
    const double draw = 1.0 - static_cast<double>(engine::Random::Value()) * (1.0 - 1e-12);
    // With a chance of 0.25 and a draw of 0.5, the logarithms give about 2.41, hence 2 failures.
    const double failures = std::floor(std::log(draw) / std::log1p(-chance));
    return failures < 1e15 ? static_cast<int64_t>(failures) : -1;
}

}  // namespace game
