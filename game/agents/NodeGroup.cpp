/*
 * Capacity and count are summed afresh over the members at each call, and a nested group answers
 * with its own sums, so the membership must form no cycle or the recursion would not end.
 */
#include "game/agents/NodeGroup.h"

namespace game {

void NodeGroup::Reflect(engine::Reflector& r) {
    Node::Reflect(r);
    r.Field("m_IncludeSelfInCapacity", m_IncludeSelfInCapacity.Raw());
    r.Field("m_CapacityGroup", m_CapacityGroup.Raw());
    r.Field("m_IncludeSelfInCount", m_IncludeSelfInCount.Raw());
    r.Field("m_CountGroup", m_CountGroup.Raw());
}

void NodeGroup::CollectTargetSources(std::vector<Node*>& sources) {
    Node::CollectTargetSources(sources);
    for (const NodeSettingList<engine::Ref<Node>>* group : {&m_CapacityGroup, &m_CountGroup}) {
        for (const engine::Ref<Node>& member : *group) {
            // Locked members are collected too, though the sums skip them, since unlocking one
            // changes the result. A node in both lists is visited twice.
            if (Node* node = member.Get()) node->CollectTargetSources(sources);
        }
    }
}

int32_t NodeGroup::GetCapacity() const {
    int32_t capacity = m_IncludeSelfInCapacity ? m_Capacity.Value() : 0;
    for (const engine::Ref<Node>& member : m_CapacityGroup) {
        if (const Node* node = member.Get(); node && !node->m_Locked) capacity += node->GetCapacity();
    }
    return capacity;
}

int32_t NodeGroup::GetCount() const {
    int32_t count = m_IncludeSelfInCount ? GetListedCount() : 0;
    for (const engine::Ref<Node>& member : m_CountGroup) {
        if (const Node* node = member.Get(); node && !node->m_Locked) count += node->GetCount();
    }
    return count;
}

bool NodeGroup::CanBeTargeted() const {
    // Two unlocked members in both lists, with capacities 2 and 3 and two agents each, give 4 < 5
    // and accept; empty lists with neither self flag set give 0 < 0 and refuse.
    return !m_Locked && GetCount() < GetCapacity();
}

}  // namespace game
