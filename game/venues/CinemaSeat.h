// One seat of a cinema room: its node, where a customer sits through the screening, and its looks.
// The room's seat track opens seats one by one through the theater; a closed seat is locked and unseen.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/agents/Node.h"
#include "game/decor/UnlockableVisual.h"

namespace game {

class CinemaSeat : public engine::Component {
    ENGINE_COMPONENT(CinemaSeat)
public:
    // Characters sit on the nodes of objects with this tag.
    static constexpr const char* c_SeatTag = "Seat";

    void Reflect(engine::Reflector& r) override;
    // Tags the seat node's object, so that a customer waiting on it sits.
    void Awake() override;

    // Shows the seat with its unlock effect and lets customers take it.
    void OpenSeat();
    // Hides the model and locks the node.
    void CloseSeat();
    bool IsClose() const;
    // Shows the step object of the room's visual step `step`: the highest-indexed authored one at or
    // below it (none when there is none); an open seat plays its unlock effect.
    void OnUnlockNewStep(int step);

    Node* GetNode() const { return m_Node.Get(); }

    // --- Authored ---
    engine::Ref<Node> m_Node;
    engine::Ref<engine::SceneObject> m_Model;
    engine::Ref<UnlockableVisual> m_UnlockVisual;
    // One object per visual step of the room (index = step); entries may be empty.
    std::vector<engine::Ref<engine::SceneObject>> m_Steps;
};

}  // namespace game
