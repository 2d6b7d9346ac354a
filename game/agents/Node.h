// A waypoint of the graph that cars and people walk: the scene object's world position and rotation
// are the node's. Venues lock and unlock nodes, change capacities and next lists, and listen to the
// three node events to charge money or start films; the node kinds (queue, choice, group, ...) derive
// from it and override the virtual operations below.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/agents/NodeSetting.h"

namespace game {

class NodeAgent;

// Each carries the agent: it chose the node as its next target, arrived at it, or set out from it.
using OnNodeReached = engine::Event<NodeAgent&>;
using OnNodePassed = engine::Event<NodeAgent&>;
using OnNodeTargeted = engine::Event<NodeAgent&>;

class Node : public engine::Component {
    ENGINE_COMPONENT(Node)
public:
    enum class Evaluation : int32_t { MIN_COUNT = 0, RANDOM = 1 };
    ENGINE_ENUM_VALUES(Evaluation, {"MIN_COUNT", Evaluation::MIN_COUNT}, {"RANDOM", Evaluation::RANDOM})
    enum class SnapMode : int32_t { NONE = 0, BEFORE_REACH = 1, AFTER_REACH = 2 };
    ENGINE_ENUM_VALUES(SnapMode, {"NONE", SnapMode::NONE}, {"BEFORE_REACH", SnapMode::BEFORE_REACH},
                       {"AFTER_REACH", SnapMode::AFTER_REACH})

    void Reflect(engine::Reflector& r) override;
    // A node that goes frees up whatever group counted it.
    void OnDestroy() override;

    // --- Capacity and count ---
    virtual int32_t GetCapacity() const;
    virtual int32_t GetCount() const;
    virtual bool CanBeTargeted() const;

    // --- What agents call ---
    // The next node for an agent standing here, or none: the agent then waits here (blocked).
    virtual Node* EvaluateNexts(NodeAgent& agent);
    // Whether an evaluation that found nothing does nothing else and finds nothing again until one
    // of the nodes it reads frees up or a node setting changes: then an agent blocked here sleeps
    // until woken (NodeAgent). A kind whose evaluation counts time or reports progress says no.
    virtual bool LetsBlockedAgentsSleep() const { return true; }
    // The nodes whose state decides CanBeTargeted: this one, and for a group the members it sums.
    virtual void CollectTargetSources(std::vector<Node*>& sources);
    // The agent chose this node: listed here, then onNodeTargeted.
    virtual void EnterSegment(NodeAgent& agent);
    // The agent sets out from here (or from its way here): no longer listed, then onNodePassed.
    virtual void LeaveSegment(NodeAgent& agent);
    // The agent arrived. Every kind raises onNodeReached first, before its own arrival work.
    virtual void Reach(NodeAgent& agent);

    void ClearSegment();
    // The agents on their way here or waiting here, in no promised order.
    const std::vector<engine::Ref<NodeAgent>>& GetAgents() const { return m_Agents; }

    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;

    // --- Events ---
    OnNodeReached onNodeReached;
    OnNodePassed onNodePassed;
    OnNodeTargeted onNodeTargeted;

    // --- Authored; venues write m_Capacity, m_Nexts and m_Locked at run time ---
    // What decides an evaluation is a NodeSetting: a write wakes the agents asleep on the graph.
    NodeSetting<int32_t> m_Capacity = -1;  // most agents listed at once; -1 = unlimited
    NodeSettingList<engine::Ref<Node>> m_Nexts;
    NodeSetting<engine::Ref<Node>> m_Exit;  // when no next will take the agent; taken without any test
    NodeSetting<bool> m_Locked = false;
    Evaluation m_Evaluation = Evaluation::MIN_COUNT;
    float m_DirectionLerp = 20.0f;   // heading smoothing rate, per second, of agents walking here
    float m_SpeedMultiplier = 1.0f;  // of agents walking here
    bool m_HasPathNoise = false;
    float m_PathNoise = 0.0f;  // sideways jitter, as a fraction of the segment's horizontal length
    NodeSetting<SnapMode> m_SnapMode = SnapMode::NONE;
    NodeSetting<int32_t> m_AgentTypeForCount = -1;  // -1: GetCount counts every agent, else only that type

protected:
    // A destroyed agent leaves quietly: no event. Kinds that keep their own lists of agents extend it.
    virtual void ForgetAgent(NodeAgent& agent);
    // Appends, and removes by swapping with the last one: leaving is O(1) even with thousands of agents
    // on one node, which is why the list has no order.
    void AddAgent(NodeAgent& agent);
    bool RemoveAgent(NodeAgent& agent);
    int32_t GetListedCount() const { return static_cast<int32_t>(m_Agents.size()); }
    // Something agents blocked here wait for may have changed (a kind's own state): they wake.
    void WakeSleepers();

private:
    friend class NodeAgent;

    Node* EvaluateMinCount() const;
    Node* EvaluateRandom();

    // --- Sleepers ---
    // `agent` sleeps here; from now on every node this one's evaluation reads tells it when it frees.
    void AddSleeper(NodeAgent& agent, uint64_t settingsVersion);
    void RemoveSleeper(const NodeAgent& agent);
    // This node freed up (an agent left its list, or it went): the sleepers of its watchers wake.
    void TellWatchers();

    std::vector<engine::Ref<NodeAgent>> m_Agents;
    std::vector<Node*> m_NodeBuffer;  // scratch of the RANDOM draw; cleared at each use, never read after
    std::vector<engine::Ref<NodeAgent>> m_Sleepers;
    // Nodes whose evaluation reads this one (it is one of their nexts, or a member of one of them).
    std::vector<engine::Ref<Node>> m_Watchers;
    uint64_t m_WatchedVersion = 0;  // the settings version at which this node last joined its sources' watchers
};

}  // namespace game
