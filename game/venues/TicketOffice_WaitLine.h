// The waiting line in front of the ticket office: numbered places, head first, that customers fill
// from an unbounded tail and walk up one by one to the line's exit, toward the sale spots. Each place
// the office buys is shown and the authored places are rewired (RefreshLinkNode) so that the entry
// takes customers only while the open places have room. The last authored place never opens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/agents/NodeGroup.h"
#include "game/venues/QueueSlot.h"

namespace game {

// The places of the line, head first (0 is next to the office).
struct TicketOfficeQueueSlots {
    std::vector<engine::Ref<QueueSlot>> m_Slots;

    int Count() const { return static_cast<int>(m_Slots.size()); }
    QueueSlot* Get(int index) const { return m_Slots[static_cast<size_t>(index)].Get(); }
    Node* GetNode(int index) const {
        const QueueSlot* slot = Get(index);
        return slot ? slot->GetNode() : nullptr;
    }
    void Refill(std::vector<engine::Ref<QueueSlot>> slots) { m_Slots = std::move(slots); }
};

class TicketOffice_WaitLine : public engine::Component {
    ENGINE_COMPONENT(TicketOffice_WaitLine)
public:
    TicketOffice_WaitLine() = default;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_NodeIn", m_NodeIn);
        r.Field("m_NodeOut", m_NodeOut);
    }
    // Collects the places from the child objects, hides them and wires place 0 alone, with place 1
    // as the tail.
    void Awake() override;

    // Opens the next place while one more than it is authored (the tail needs a place).
    void AddSlot();
    void AddSlots(int count);
    void DeactivateAllSlots();
    // Rebuilds the entry's groups and the places' links for the places open so far; see the .cpp.
    void RefreshLinkNode();

    int GetCurrentActiveSlots() const { return m_CurrentActiveSlots; }
    const TicketOfficeQueueSlots& GetQueueSlots() const { return m_QueueSlots; }

    // Fewer than two places, or a place 0 or an exit whose unlimited capacity the entry's sum would
    // count as -1: refused at load.
    std::string CheckAuthored() const override;

    engine::Ref<NodeGroup> m_NodeIn;
    engine::Ref<NodeGroup> m_NodeOut;

private:
    std::vector<engine::Ref<QueueSlot>> CollectSlots() const;

    TicketOfficeQueueSlots m_QueueSlots;
    int m_CurrentActiveSlots = 0;
};

}  // namespace game
