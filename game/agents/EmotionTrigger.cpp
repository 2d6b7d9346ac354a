/*
 * Connects a node's events to the playing of an emotion. Awake subscribes three handlers that
 * forward to virtual methods, empty here, which derived kinds override. A kind that calls
 * PlayAfterDelay goes through Play, directly or by the DelayedPlay routine, and Play makes the
 * probability draw before PlayDrawnType picks the type.
 */
#include "game/agents/EmotionTrigger.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent_Character.h"

namespace game {

void EmotionTrigger::Reflect(engine::Reflector& r) {
    r.Field("m_Types", m_Types);
    r.Field("m_StartDelay", m_StartDelay, engine::Range<float>{0.0f, 3600.0f});
    r.Field("m_Proba", m_Proba, engine::Range<float>{0.0f, 1.0f});
}

std::string EmotionTrigger::CheckAuthored() const {
    if (m_Types.empty()) return "m_Types: a trigger needs at least one emotion type to draw from";
    return {};
}

void EmotionTrigger::Awake() {
    Node* node = GetSceneObject().GetComponent<Node>();
    m_Node = node;
    // Without a node on the object nothing is subscribed, and OnDestroy then finds no node to
    // unsubscribe from.
    if (!node) return;
    // The handlers call the overrides of the kind.
    m_ReachedToken = node->onNodeReached.Add([this](NodeAgent& agent) { OnNodeReached(agent); });
    m_PassedToken = node->onNodePassed.Add([this](NodeAgent& agent) { OnNodePassed(agent); });
    m_TargetedToken = node->onNodeTargeted.Add([this](NodeAgent& agent) { OnNodeTargeted(agent); });
}

// The handlers capture this, so they must leave the node's events before the trigger goes; a node
// already destroyed is skipped.
void EmotionTrigger::OnDestroy() {
    if (Node* node = m_Node.Get()) {
        node->onNodeReached.Remove(m_ReachedToken);
        node->onNodePassed.Remove(m_PassedToken);
        node->onNodeTargeted.Remove(m_TargetedToken);
    }
}

Node* EmotionTrigger::GetNode() const {
    return m_Node.Get();
}

void EmotionTrigger::OnNodeReached(NodeAgent&) {}
void EmotionTrigger::OnNodePassed(NodeAgent&) {}
void EmotionTrigger::OnNodeTargeted(NodeAgent&) {}

bool EmotionTrigger::CanTrigger(const NodeAgent_Character& agent) const {
    // With m_Proba 0.5 and a factor of 0.5, draws below 0.25 pass. The comparison is strict, so a
    // product of 0 never does.
    return engine::Random::Range(0.0f, 1.0f) < m_Proba * agent.m_EmotionProbaFactor;
}

void EmotionTrigger::Play(NodeAgent_Character& agent) {
    if (CanTrigger(agent)) PlayDrawnType(agent);
}

void EmotionTrigger::PlayDrawnType(NodeAgent_Character& agent) {
    if (m_Types.empty()) return;
    agent.PlayEmotion(m_Types[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_Types.size())))]);
}

void EmotionTrigger::PlayAfterDelay(NodeAgent_Character& agent) {
    if (m_StartDelay > 0.0f) {
        StartRoutine(DelayedPlay(engine::Ref<NodeAgent_Character>(&agent)));
    } else {
        Play(agent);
    }
}

// Holds a Ref rather than a reference, since the character may be destroyed while the routine
// waits. The probability is drawn after the wait, not at the event.
engine::Routine EmotionTrigger::DelayedPlay(engine::Ref<NodeAgent_Character> agent) {
    co_await engine::WaitSeconds{m_StartDelay};
    if (NodeAgent_Character* character = agent.Get(); character && !character->GetSceneObject().IsPendingDestroy()) {
        Play(*character);
    }
}

}  // namespace game
