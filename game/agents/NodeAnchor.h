// A place where a car stops (a parking place). A car that reaches it lets out a group of passengers,
// one by one at the start node, and waits until every one of them has come back; a passenger that
// comes back is destroyed. The parking venue starts and stops its payments on the anchor's reach and
// pass events; the tutorial follows the passengers it creates.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/agents/Node.h"

namespace game {

class NodeAnchor : public Node {
    ENGINE_COMPONENT(NodeAnchor)
public:
    // A group size and its number of lots in the draw.
    struct Count {
        // A car's group is reserved and spawned whole.
        static constexpr engine::Range<int32_t> c_PassengerCountRange{0, 100};

        int32_t m_Count = 1;
        int32_t m_Weight = 1;

        void Reflect(engine::Reflector& r);
    };

    void Reflect(engine::Reflector& r) override;

    // A passenger of this anchor comes back (Return); any other agent is a car arriving: its group is
    // drawn and registered at once, before the car's own evaluation, and the passengers follow.
    void Reach(NodeAgent& agent) override;
    // None for a car whose group is not all back, so it waits here; the base rule for anyone else.
    Node* EvaluateNexts(NodeAgent& agent) override;
    void LeaveSegment(NodeAgent& agent) override;
    // Passenger `agent` of car `agentAnchor` is back: off the car's list, and destroyed in any case.
    void Return(NodeAgent& agent, engine::Ref<NodeAgent> agentAnchor);

    // Passengers `car` still waits for: out, or still to come. 0 when it has no group here.
    int32_t GetPendingPassengerCount(const NodeAgent& car) const;

    // --- Events ---
    engine::Event<NodeAgent&> OnCreateAgent;  // a passenger was spawned and set out

    // --- Authored ---
    engine::Ref<Node> m_StartNode;  // where passengers appear and set out from; its lock holds them back
    // Passenger templates: a car's passengers copy the first one of the car's level.
    std::vector<engine::Ref<NodeAgent>> m_AgentsToGenerate;
    glm::vec2 m_StartDelayRange{0.0f};  // before the group starts leaving the car, seconds of scaled time
    glm::vec2 m_DelayRange{0.0f};       // before each passenger, seconds of scaled time
    std::vector<Count> m_Counts;        // empty: one passenger per car
    bool m_ForceSoloGeneration = false;

protected:
    void ForgetAgent(NodeAgent& agent) override;

private:
    friend class NodeAgent;

    // One car's group. Entries are recycled rather than erased, so arrivals allocate nothing once the
    // anchor has seen as many cars at once as it will.
    struct AnchorSave {
        engine::Handle m_Car;  // none: a free entry
        // A passenger out, or a placeholder (no handle) for one still to come.
        std::vector<engine::Ref<NodeAgent>> m_Passengers;
    };

    engine::Routine Arrival(engine::Ref<NodeAgent> car);
    int32_t DrawGroupSize() const;
    engine::Ref<NodeAgent> FindPassengerTemplate(int32_t agentLevel) const;
    NodeAgent* SpawnPassenger(const NodeAgent& prototype, Node& start, engine::Ref<NodeAgent> car);
    // No passenger will come any more: the car's placeholders go, so it is not held for nothing.
    void DropPlaceholders(engine::Handle car);
    // A passenger destroyed before it came back leaves its car's list, or the car would wait forever.
    void ForgetPassenger(const NodeAgent& passenger, engine::Handle car);

    AnchorSave* FindSave(engine::Handle car);
    const AnchorSave* FindSave(engine::Handle car) const;
    AnchorSave& AddSave(engine::Handle car);
    // Frees the entry of a car that needs it no more: gone, or left with no one out.
    void FreeSaveIfDone(AnchorSave& save, bool isCarDone);

    std::vector<AnchorSave> m_AnchorSaves;
};

}  // namespace game
