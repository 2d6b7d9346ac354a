#include "game/venues/TicketOffice_WaitLine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

std::vector<engine::Ref<QueueSlot>> TicketOffice_WaitLine::CollectSlots() const {
    std::vector<engine::Ref<QueueSlot>> slots;
    const engine::SceneObject& line = GetSceneObject();
    for (size_t i = 0; i < line.GetChildCount(); ++i) {
        if (QueueSlot* slot = line.GetChild(i).GetComponent<QueueSlot>()) slots.emplace_back(slot);
    }
    return slots;
}

void TicketOffice_WaitLine::Awake() {
    m_CurrentActiveSlots = 0;
    m_QueueSlots.Refill(CollectSlots());
    if (m_QueueSlots.Count() < 2 || !m_NodeIn || !m_NodeOut) {
        // Refused at load; reached only by a line built in code.
        engine::Log::Error("TicketOffice_WaitLine : " + GetSceneObject().GetName() +
                           " needs an entry, an exit and at least two places");
        return;
    }
    if (Node* head = m_QueueSlots.GetNode(0)) head->m_Nexts.emplace_back(m_NodeOut.Get());
    DeactivateAllSlots();
    RefreshLinkNode();
}

void TicketOffice_WaitLine::AddSlot() {
    if (m_CurrentActiveSlots + 1 >= m_QueueSlots.Count()) return;
    if (QueueSlot* slot = m_QueueSlots.Get(m_CurrentActiveSlots)) slot->UnlockVisual();
    RefreshLinkNode();
    ++m_CurrentActiveSlots;
}

void TicketOffice_WaitLine::AddSlots(int count) {
    for (int i = 0; i < count; ++i) AddSlot();
}

void TicketOffice_WaitLine::DeactivateAllSlots() {
    for (const engine::Ref<QueueSlot>& slot : m_QueueSlots.m_Slots) {
        if (slot) slot->LockVisual();
    }
}

// With a = the places opened before this one (the index of the place just shown): places 0 to a hold
// one customer each and lead to the place ahead; place a + 1 is the unbounded tail where newcomers
// gather. The tail counts toward the entry but adds nothing to its capacity, so the entry closes once
// the exit, the open places and the tail hold (exit + place 0 + a) customers.
void TicketOffice_WaitLine::RefreshLinkNode() {
    NodeGroup* entry = m_NodeIn.Get();
    const int count = m_QueueSlots.Count();
    if (!entry || count < 2) return;
    const int a = m_CurrentActiveSlots;
    entry->m_CapacityGroup.clear();
    entry->m_CountGroup.clear();
    // Those on their way to the entry are in the line already: uncounted, every customer waiting
    // outside would walk in at each one leaving, all in the same frame.
    entry->m_IncludeSelfInCount = true;
    entry->m_CapacityGroup.emplace_back(m_NodeOut.Get());
    entry->m_CountGroup.emplace_back(m_NodeOut.Get());
    for (int i = 0; i <= a && i < count; ++i) {
        entry->m_CapacityGroup.emplace_back(m_QueueSlots.GetNode(i));
        entry->m_CountGroup.emplace_back(m_QueueSlots.GetNode(i));
    }
    for (int i = 1; i <= a && i < count; ++i) {
        Node* place = m_QueueSlots.GetNode(i);
        if (!place) continue;
        place->m_Capacity = 1;
        place->m_Nexts.clear();
        place->m_Nexts.emplace_back(m_QueueSlots.GetNode(i - 1));
    }
    Node* tail = nullptr;
    if (a + 1 < count) {
        tail = m_QueueSlots.GetNode(a + 1);
        if (tail) {
            tail->m_Capacity = -1;
            tail->m_Nexts.clear();
            tail->m_Nexts.emplace_back(m_QueueSlots.GetNode(a));
            entry->m_CountGroup.emplace_back(tail);
        }
    } else {
        tail = m_QueueSlots.GetNode(a);
    }
    entry->m_Nexts.clear();
    entry->m_Nexts.emplace_back(tail);
}

std::string TicketOffice_WaitLine::CheckAuthored() const {
    const std::vector<engine::Ref<QueueSlot>> slots = CollectSlots();
    if (slots.size() < 2) {
        return "the line has " + std::to_string(slots.size()) + " places (QueueSlot children); it needs at least two";
    }
    if (!m_NodeIn || !m_NodeOut) return "the line needs its m_NodeIn and m_NodeOut";
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i] || !slots[i]->GetNode()) return "place " + std::to_string(i) + " has no m_Node";
    }
    // Both count in the entry's capacity sum, where -1 (unlimited) would take one away.
    if (const Node* head = slots[0]->GetNode(); head->m_Capacity < 0) {
        return "place 0 (" + head->GetSceneObject().GetName() + ") has capacity " + std::to_string(head->m_Capacity) +
               "; it must be 0 or more";
    }
    if (const int32_t exit = m_NodeOut->GetCapacity(); exit < 0) {
        return "the exit " + m_NodeOut->GetSceneObject().GetName() + " has capacity " + std::to_string(exit) +
               "; it must be 0 or more";
    }
    return {};
}

}  // namespace game
