// Makes characters react at a node: placed on a node's object, it listens to the node's three
// events and, with a probability (times the character's own factor), plays an emotion of one of
// its types on the character. The kinds decide which event counts: EmotionTrigger_Out on setting
// out, EmotionTrigger_Target on choosing the node, EmotionTrigger_Random every frame while a
// character waits at the node. The base reacts to nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/agents/EmotionType.h"

namespace game {

class Node;
class NodeAgent;
class NodeAgent_Character;

class EmotionTrigger : public engine::Component {
    ENGINE_COMPONENT(EmotionTrigger)
public:
    void Reflect(engine::Reflector& r) override;
    // Refuses an empty type list: a play draws one of them.
    std::string CheckAuthored() const override;
    // Finds the node on the same object and listens to its events.
    void Awake() override;
    void OnDestroy() override;

    virtual void OnNodeReached(NodeAgent& agent);
    virtual void OnNodePassed(NodeAgent& agent);
    virtual void OnNodeTargeted(NodeAgent& agent);

    // A draw in [0, 1] below the probability times the character's factor.
    bool CanTrigger(const NodeAgent_Character& agent) const;
    // The emotion of a type drawn from the list, when CanTrigger allows.
    void Play(NodeAgent_Character& agent);
    // The emotion of a type drawn from the list, CanTrigger's draw already made.
    void PlayDrawnType(NodeAgent_Character& agent);

    Node* GetNode() const;

    // --- Authored ---
    std::vector<EmotionType> m_Types;  // one is drawn per play
    float m_StartDelay = 0.0f;         // seconds of scaled time between the event and the play
    float m_Proba = 1.0f;              // before the character's factor

protected:
    // Plays on `agent` after the start delay, or at once without one; a character destroyed during
    // the delay is dropped. For the kinds that react to one event.
    void PlayAfterDelay(NodeAgent_Character& agent);

private:
    engine::Routine DelayedPlay(engine::Ref<NodeAgent_Character> agent);

    engine::Ref<Node> m_Node;
    engine::EventToken m_ReachedToken = 0;
    engine::EventToken m_PassedToken = 0;
    engine::EventToken m_TargetedToken = 0;
};

}  // namespace game
