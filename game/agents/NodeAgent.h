// A car or a person walking the waypoint graph: it moves in straight segments towards the node it
// targets, chooses its next node on arrival, and waits in place (blocked) while no next node will take
// it. Generators, anchors and teleports start agents with Play; venues read their type and level.
//
// A blocked agent whose node lets it (Node::LetsBlockedAgentsSleep, no pull onto the node, no forced
// path) sleeps instead of evaluating every frame to find nothing again: it is woken when a node its
// evaluation reads frees up, when any node setting changes, and by every command below.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class AgentManager;
class Node;
class NodeAgent;

// Where a passenger came from: the anchor node it was spawned at and the agent (the car) it belongs to.
struct AgentAnchor {
    engine::Ref<Node> m_NodeAnchor;
    engine::Ref<NodeAgent> m_AgentAnchor;
};

class NodeAgent : public engine::Component {
    ENGINE_COMPONENT(NodeAgent)
public:
    enum class Status : int32_t { WALKING = 0, PAUSED = 1, BLOCKED = 2 };

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDestroy() override;

    // --- Commands ---
    // Sets out from `node`: a fresh forced path, an evaluation of `node`, and a place in the registry.
    void Play(Node& node);
    // A copy of `prototype`'s object standing on `start`, unturned, set out from it; nullptr when
    // the prototype's copy has no agent.
    static NodeAgent* SpawnAt(engine::Scene& scene, const NodeAgent& prototype, Node& start);
    // Freezes the agent where it is; no event.
    void Pause();
    // Steps again at once, if it was asleep (see above).
    void Wake();
    // Walks on; an agent that had already arrived (or never had a target) goes back to waiting instead,
    // so an arrival is never repeated.
    void Resume();
    void ChangeStatus(Status status);
    // Forces the route from `from` to `to` (first found depth first over the nexts); false when there is
    // none, and the forced path is then empty.
    bool SetPathTo(Node* from, Node* to);
    // Appends the route to `path`, without `from` and ending with `to`.
    static bool Pathfind(Node* from, Node* to, std::vector<Node*>& path);
    void SaveAnchor(Node* nodeAnchor, NodeAgent* agentAnchor);
    AgentAnchor GetSavedAnchor() const { return m_AgentAnchor; }

    // --- Reading ---
    float GetElapsedDistance() const { return m_ElapsedDistance; }
    Status GetStatus() const { return m_Status; }
    Node* GetNode() const;
    Node* GetNextNode() const;
    // The nodes the agent will target next, before any evaluation, first one first.
    const std::vector<engine::Ref<Node>>& GetPath() const { return m_Path; }
    // Whether the agent is on its way to its target (it has not arrived at it yet).
    bool HasSegmentToWalk() const { return m_HasSegmentToWalk; }
    // Whether the pull towards an AFTER_REACH node it waits on has come to rest: its last step
    // moved nothing.
    bool IsResting() const;

    // --- Authored ---
    int32_t m_AgentType = 0;
    int32_t m_AgentLevel = 0;
    float m_Speed = 5.0f;  // world units per second

    // --- Events ---
    engine::Event<> OnWalk;        // entered WALKING from another status
    engine::Event<Node*> OnBlock;  // entered BLOCKED from another status; the node it stands on

private:
    friend class AgentManager;
    friend class Node;

    // --- Step ---
    // The status change and its events, without waking: EvaluateNode falls asleep first.
    void SetStatus(Status status);
    bool CanSleep() const;
    void Sleep(Node& node, AgentManager& registry);
    // The node it slept on let it go (and forgot it).
    void OnWoken();
    void StepWaiting(float deltaTime);
    void Move(float deltaTime);
    void EvaluateNode();
    void ChangeSegment(Node* from, Node& to, float elapsedDistance);
    void LeaveSegment();
    void ReachSegmentEnd();
    void SnapAfterReach(float deltaTime);
    Node* TakeNextPathNode();

    // The per-frame fields come first: the step reads little else.
    Status m_Status = Status::WALKING;
    bool m_HasSegmentToWalk = false;  // set by ChangeSegment, cleared on arrival
    float m_ElapsedDistance = 0.0f;
    float m_SegmentDistance = 0.0f;
    float m_SpeedMultiplier = 0.0f;  // of the current segment, from its target
    float m_DirectionLerp = 0.0f;    // of the current segment, from its target
    glm::vec3 m_From{0.0f};
    glm::vec3 m_Direction{0.0f};
    glm::vec3 m_LerpedDirection{0.0f};                 // smoothed heading, carried from segment to segment
    glm::vec3 m_Segment{0.0f};                         // aimed point minus the position at the segment's start
    glm::quat m_LookRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the rotation the step last gave the object
    engine::Ref<Node> m_Node;                          // where the segment starts: the last node reached
    engine::Ref<Node> m_NextNode;  // where it leads; still the node reached until the agent sets out
    AgentAnchor m_AgentAnchor;
    std::vector<engine::Ref<Node>> m_Path;  // forced route, consumed from the front
    std::vector<Node*> m_PathBuffer;        // scratch of SetPathTo; cleared at each use, never read after

    // The last pull towards an AFTER_REACH node that moved nothing, and what it was computed from.
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 nodePosition{0.0f};
        glm::quat nodeRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float t = 0.0f;
        bool isResting = false;
    };
    Rest m_Rest;

    // Bookkeeping of the lists this agent is in, so that leaving them costs O(1).
    int32_t m_IndexOnNode = -1;  // in m_NextNode's agent list; a hint the node checks
    int32_t m_RegistryIndex = -1;
    engine::Ref<AgentManager> m_Registry;
    engine::Ref<Node> m_SleepNode;  // the node it sleeps on, while asleep
};

}  // namespace game
