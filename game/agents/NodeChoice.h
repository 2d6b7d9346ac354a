// A node that sends each arriving agent along a forced path to one of several targets, drawn by
// weight among those with room left, counting the agents on their way until they reach the target's
// exit node: the cinema wing's choice of room. The wing rebuilds the choices as rooms open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/Node.h"

namespace game {

class NodeChoice : public Node {
    ENGINE_COMPONENT(NodeChoice)
public:
    // One target with its weight in the draw and the node whose arrivals end a visit.
    class Choice {
    public:
        Choice() = default;
        // Counts from 0 and follows the exit node at once.
        Choice(int32_t weight, Node* target, Node* exitNode);

        void Reflect(engine::Reflector& r);
        // For an authored choice: counts from 0 and follows the exit node.
        void Init();
        // Open and with room left for one more agent sent there. A target of unlimited capacity (-1)
        // never has room.
        bool IsElligible() const;
        void SendAgent(Node& from, NodeAgent& agent);
        void OnExitNodeReached(NodeAgent& agent);
        // Agents sent to the target that have not reached the exit node yet.
        int32_t GetCount() const { return m_Count ? *m_Count : 0; }

        int32_t m_Weight = 1;
        engine::Ref<Node> m_Target;
        engine::Ref<Node> m_ExitNode;

    private:
        // Shared with the exit node's handler, which therefore stays valid however the choice list is
        // moved or replaced (replaced choices keep counting, unread).
        std::shared_ptr<int32_t> m_Count;
    };

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Reach(NodeAgent& agent) override;
    // The draw is made once, at arrival; afterwards the choice node only ever answers its exit.
    Node* EvaluateNexts(NodeAgent& agent) override;

    // Used when no choice is eligible; none while it has no target.
    Choice m_DefaultChoice;
    std::vector<Choice> m_Choices;

private:
    Choice* DrawChoice();

    std::vector<int32_t> m_Indexes;  // scratch of the weighted draw, reused by every draw
};

}  // namespace game
