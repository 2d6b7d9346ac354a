// A straight waiting line built at run time between an authored in node and out node: an entry, a
// row of one-agent places and a queue node that lets one agent out per pass rate. Agents walk
// In -> Entry -> places -> Queue -> Out, moving up whenever the place ahead is free. A tool for
// graphs built in code; the ticket office does not use it (its line is authored places that
// TicketOffice_WaitLine rewires).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/agents/Feature.h"

namespace game {

class NodeGroup;
class NodeQueue;

class WaitingLine : public Feature {
    ENGINE_COMPONENT(WaitingLine)
public:
    static constexpr int32_t c_GizmosCapacity = 4;  // places an editor preview would show

    void Reflect(engine::Reflector& r) override;

    // Builds the line from the line's own position O outward: the queue at O, places at O + d ... O +
    // d (capacity - 2), the entry at O + d (capacity - 1), and hooks the entry to the in node. The
    // entry takes agents while those on the queue and on every place but the last are fewer than
    // those nodes.
    void Init(int32_t capacity, float passRate);
    // One place more at the entry end: the new place stands where the entry stood, the entry moves
    // one step outward and counts the new place in its groups.
    void AddNode();
    void SetPassRate(float passRate);

    // The queue's arrivals, and its releases (an agent leaves the line).
    engine::EventToken RegisterQueueReached(OnNodeReached::Handler handler);
    void UnregisterQueueReached(engine::EventToken token);
    engine::EventToken RegisterQueuePassed(OnNodePassed::Handler handler);
    void UnregisterQueuePassed(engine::EventToken token);

    NodeGroup* GetEntry() const { return m_Entry.Get(); }
    NodeQueue* GetQueue() const { return m_Queue.Get(); }
    // The places between entry and queue, the one next to the queue first.
    const std::vector<engine::Ref<Node>>& GetNodes() const { return m_Nodes; }

    // --- Authored ---
    glm::vec3 m_Offset{0.0f};  // step between consecutive nodes, from the queue end outward

private:
    // --- Built by Init ---
    engine::Ref<NodeGroup> m_Entry;
    engine::Ref<NodeQueue> m_Queue;
    std::vector<engine::Ref<Node>> m_Nodes;
};

}  // namespace game
