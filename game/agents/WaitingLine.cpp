/*
 * Builds a chain of nodes in code and links it from the tail forward: the entry leads to the
 * outermost place, each place to the one nearer the queue, and the queue to the out node. Init
 * must run first, because growing the line, changing its rate and registering handlers all work on
 * the nodes it creates and do nothing without them.
 */
#include "game/agents/WaitingLine.h"

#include <utility>

#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"

namespace game {

void WaitingLine::Reflect(engine::Reflector& r) {
    Feature::Reflect(r);
    r.Field("m_Offset", m_Offset);
}

void WaitingLine::Init(int32_t capacity, float passRate) {
    engine::SceneObject& line = GetSceneObject();
    const glm::vec3 origin = line.GetPosition();
    m_Nodes.clear();

    NodeQueue& queue = CreateNode<NodeQueue>("NodeQueue", origin, line);
    queue.m_Capacity = 1;
    queue.m_PassRate = passRate;
    queue.m_Nexts = {m_Out};
    m_Queue = &queue;

    // Capacity counts the queue and the entry too: 4 gives places at steps 1 and 2 and the entry
    // at step 3, while 2 gives no places and the entry leads straight to the queue.
    for (int32_t i = 1; i <= capacity - 2; ++i) {
        Node& place = CreateNode<Node>("Node", origin + m_Offset * static_cast<float>(i), line);
        place.m_Capacity = 1;
        place.m_Nexts = {m_Nodes.empty() ? engine::Ref<Node>(&queue) : m_Nodes.back()};
        m_Nodes.emplace_back(&place);
    }

    NodeGroup& entry = CreateNode<NodeGroup>("Entry", origin + m_Offset * static_cast<float>(capacity - 1), line);
    entry.m_Capacity = 1;
    entry.m_Nexts = {m_Nodes.empty() ? engine::Ref<Node>(&queue) : m_Nodes.back()};
    // The last place is left out of the groups: it and the entry are where the line's tail waits.
    entry.m_CapacityGroup = {engine::Ref<Node>(&queue)};
    // With no places, end() - 1 would step before the start of the list.
    if (!m_Nodes.empty()) {
        entry.m_CapacityGroup.insert(entry.m_CapacityGroup.end(), m_Nodes.begin(), m_Nodes.end() - 1);
    }
    entry.m_CountGroup = entry.m_CapacityGroup;
    m_Entry = &entry;

    // Appended, so exits the in node already has are kept.
    if (Node* in = m_In.Get()) in->m_Nexts.emplace_back(&entry);
}

void WaitingLine::AddNode() {
    NodeGroup* entry = m_Entry.Get();
    if (!entry) return;  // not built yet
    engine::SceneObject& entryObject = entry->GetSceneObject();
    Node& place = CreateNode<Node>("Node", entryObject.GetPosition(), GetSceneObject());
    place.m_Capacity = 1;
    entryObject.SetPosition(entryObject.GetPosition() + m_Offset);

    entry->m_Nexts = {engine::Ref<Node>(&place)};
    entry->m_CapacityGroup.emplace_back(&place);
    entry->m_CountGroup.emplace_back(&place);
    // Linked before the place joins m_Nodes; afterwards back() would be the place itself.
    place.m_Nexts = {m_Nodes.empty() ? engine::Ref<Node>(m_Queue) : m_Nodes.back()};
    m_Nodes.emplace_back(&place);
}

void WaitingLine::SetPassRate(float passRate) {
    if (NodeQueue* queue = m_Queue.Get()) queue->m_PassRate = passRate;
}

engine::EventToken WaitingLine::RegisterQueueReached(OnNodeReached::Handler handler) {
    NodeQueue* queue = m_Queue.Get();
    // Without a queue the handler is dropped, not kept for a later Init.
    return queue ? queue->onNodeReached.Add(std::move(handler)) : 0;
}

void WaitingLine::UnregisterQueueReached(engine::EventToken token) {
    if (NodeQueue* queue = m_Queue.Get()) queue->onNodeReached.Remove(token);
}

engine::EventToken WaitingLine::RegisterQueuePassed(OnNodePassed::Handler handler) {
    NodeQueue* queue = m_Queue.Get();
    return queue ? queue->onNodePassed.Add(std::move(handler)) : 0;
}

void WaitingLine::UnregisterQueuePassed(engine::EventToken token) {
    if (NodeQueue* queue = m_Queue.Get()) queue->onNodePassed.Remove(token);
}

}  // namespace game
