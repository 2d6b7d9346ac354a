// One place of the ticket office's waiting line: the node a customer stands on and the place's look.
// The line shows a place when it opens; places are child objects of the line, head first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/agents/Node.h"
#include "game/decor/UnlockableVisual.h"

namespace game {

class QueueSlot : public engine::Component {
    ENGINE_COMPONENT(QueueSlot)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Node", m_Node);
        r.Field("m_UnlockableVisual", m_UnlockableVisual);
    }

    Node* GetNode() const { return m_Node.Get(); }
    UnlockableVisual* GetVisual() const { return m_UnlockableVisual.Get(); }
    // Shows the look, then plays its unlock effect.
    void UnlockVisual() {
        if (UnlockableVisual* visual = GetVisual()) {
            visual->Activate();
            visual->UnlockVisual();
        }
    }
    // Hides the look at once (unless it is persistent).
    void LockVisual() {
        if (UnlockableVisual* visual = GetVisual()) visual->LockVisual(true);
    }

    engine::Ref<Node> m_Node;
    engine::Ref<UnlockableVisual> m_UnlockableVisual;
};

}  // namespace game
