#include "game/agents/NodeAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Rotations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/agents/AgentManager.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAnchor.h"

namespace game {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// Rate of the pull of a blocked agent towards an AFTER_REACH node, per second.
constexpr float kSnapRate = 5.0f;
// Nodes of a forced route the path containers hold without growing.
constexpr size_t kPathCapacity = 8;

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float lengthSquared = glm::dot(v, v);
    return lengthSquared > 0.0f ? v * glm::inversesqrt(lengthSquared) : glm::vec3(0.0f);
}

// A zero or vertical heading has no rotation whose forward (+Z) is the heading and whose up is
// world up: the agent then keeps the one it has.
bool HasLookRotation(const glm::vec3& direction) {
    const glm::vec3 right = glm::cross(kWorldUp, direction);
    return glm::dot(right, right) >= 1e-12f;
}

// The rotation whose forward (+Z) is `direction` (a unit vector that HasLookRotation) and whose up
// is world up. On level ground, where agents walk, the heading's turn alone is the whole rotation.
glm::quat LookRotation(const glm::vec3& direction) {
    return direction.y == 0.0f ? engine::YawRotation(direction) : glm::quatLookAtLH(direction, kWorldUp);
}

// Bit for bit, so that a step that turned +0 into -0 is not taken for one that changed nothing.
template <class T>
bool IsSame(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The blend towards a rotation may end bouncing between neighbouring floats instead of reaching a
// fixed point; a turn smaller than this per step has stopped for every eye.
constexpr float kStillTurn = 1e-6f;

bool IsStill(const glm::quat& before, const glm::quat& after) {
    return std::fabs(after.w - before.w) <= kStillTurn && std::fabs(after.x - before.x) <= kStillTurn &&
           std::fabs(after.y - before.y) <= kStillTurn && std::fabs(after.z - before.z) <= kStillTurn;
}

bool PathSearch(const Node& root, const Node& current, const Node& to, std::vector<Node*>& path) {
    for (const engine::Ref<Node>& next : current.m_Nexts) {
        Node* node = next.Get();
        // A node already on the route is not entered again, so a loop in the graph ends the search.
        if (!node || node == &root || std::find(path.begin(), path.end(), node) != path.end()) continue;
        path.push_back(node);
        if (node == &to || PathSearch(root, *node, to, path)) return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

void NodeAgent::Reflect(engine::Reflector& r) {
    r.Field("m_AgentType", m_AgentType);
    r.Field("m_AgentLevel", m_AgentLevel);
    r.Field("m_Speed", m_Speed);
}

void NodeAgent::OnDestroy() {
    Wake();
    // Silently: a destroyed agent is no one's business any more.
    if (Node* listedOn = m_NextNode.Get()) listedOn->ForgetAgent(*this);
    if (AgentManager* registry = m_Registry.Get()) registry->UnregisterAgent(*this);
    // A passenger destroyed before it came back: its car must not wait for it.
    if (auto* anchor = dynamic_cast<NodeAnchor*>(m_AgentAnchor.m_NodeAnchor.Get())) {
        anchor->ForgetPassenger(*this, m_AgentAnchor.m_AgentAnchor.GetHandle());
    }
}

// --- Commands ---

NodeAgent* NodeAgent::SpawnAt(engine::Scene& scene, const NodeAgent& prototype, Node& start) {
    engine::SceneObject& copy = scene.Instantiate(prototype.GetSceneObject());
    copy.SetPosition(start.GetPosition());
    copy.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    NodeAgent* agent = copy.GetComponent<NodeAgent>();
    if (agent) agent->Play(start);
    return agent;
}

void NodeAgent::Play(Node& node) {
    Wake();
    m_Node = &node;
    // Whatever was left of an earlier segment is abandoned: the agent now stands at `node`.
    m_HasSegmentToWalk = false;
    m_Path.clear();
    m_PathBuffer.clear();
    // The path containers get their room here, so the forced routes given during the walk (a choice
    // node's) allocate nothing; only a route longer than this would.
    m_Path.reserve(kPathCapacity);
    m_PathBuffer.reserve(kPathCapacity);
    EvaluateNode();
    if (AgentManager* registry = AgentManager::Instance()) registry->RegisterAgent(*this);
}

void NodeAgent::Pause() {
    Wake();
    m_Status = Status::PAUSED;
}

void NodeAgent::Resume() {
    ChangeStatus(m_HasSegmentToWalk ? Status::WALKING : Status::BLOCKED);
}

void NodeAgent::ChangeStatus(Status status) {
    Wake();
    SetStatus(status);
}

void NodeAgent::SetStatus(Status status) {
    if (status == Status::BLOCKED && m_Status != Status::BLOCKED) OnBlock.Raise(m_Node.Get());
    if (status == Status::WALKING && m_Status != Status::WALKING) OnWalk.Raise();
    m_Status = status;
}

void NodeAgent::Wake() {
    if (!IsSleeping()) return;
    if (Node* node = m_SleepNode.Get()) node->RemoveSleeper(*this);
    OnWoken();
}

void NodeAgent::OnWoken() {
    m_SleepNode = nullptr;
    SetSleeping(false);
}

// An agent pulled onto its node keeps stepping: anything may move it, and it must be pulled back.
bool NodeAgent::CanSleep() const {
    const Node* node = m_Node.Get();
    return node && m_Registry && m_Path.empty() && node->m_SnapMode != Node::SnapMode::AFTER_REACH &&
           node->LetsBlockedAgentsSleep();
}

void NodeAgent::Sleep(Node& node, AgentManager& registry) {
    node.AddSleeper(*this, registry.GetSettingsVersion());
    m_SleepNode = &node;
    SetSleeping(true);
}

bool NodeAgent::SetPathTo(Node* from, Node* to) {
    Wake();
    m_Path.clear();
    m_PathBuffer.clear();
    if (!Pathfind(from, to, m_PathBuffer)) return false;
    for (Node* node : m_PathBuffer) m_Path.emplace_back(node);
    return true;
}

bool NodeAgent::Pathfind(Node* from, Node* to, std::vector<Node*>& path) {
    return from && to && PathSearch(*from, *from, *to, path);
}

void NodeAgent::SaveAnchor(Node* nodeAnchor, NodeAgent* agentAnchor) {
    Wake();
    m_AgentAnchor.m_NodeAnchor = nodeAnchor;
    m_AgentAnchor.m_AgentAnchor = agentAnchor;
}

Node* NodeAgent::GetNode() const {
    return m_Node.Get();
}
Node* NodeAgent::GetNextNode() const {
    return m_NextNode.Get();
}

// --- Step ---

void NodeAgent::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    switch (m_Status) {
        case Status::WALKING:
            // Set walking with nothing to walk (a resume, the end of a stop): wait, do not arrive again.
            if (m_HasSegmentToWalk) {
                Move(deltaTime);
            } else {
                StepWaiting(deltaTime);
            }
            break;
        case Status::BLOCKED:
            StepWaiting(deltaTime);
            break;
        case Status::PAUSED:
            break;
    }
}

// Retries the node every frame until an evaluation gives a target.
void NodeAgent::StepWaiting(float deltaTime) {
    // Never played: there is nothing to evaluate from.
    if (m_Path.empty() && !m_Node) return;
    SnapAfterReach(deltaTime);
    EvaluateNode();
}

// The pull converges in floating point to a place where a step moves nothing (and a rotation that no
// longer turns); from there, with the same node placement and the same step, every further step
// would change nothing either, so it is skipped. The place must be exact, since a segment later
// starts from it; only a root's own values are the whole input of the step.
void NodeAgent::SnapAfterReach(float deltaTime) {
    const Node* node = m_Node.Get();
    if (!node || node->m_SnapMode != Node::SnapMode::AFTER_REACH) return;
    const float t = std::clamp(deltaTime * kSnapRate, 0.0f, 1.0f);
    engine::SceneObject& object = GetSceneObject();
    const glm::vec3 nodePosition = node->GetPosition();
    const glm::quat nodeRotation = node->GetRotation();
    const glm::vec3 position = object.GetPosition();
    const glm::quat rotation = object.GetRotation();
    if (m_Rest.isResting && IsSame(m_Rest.t, t) && IsSame(m_Rest.position, position) &&
        IsSame(m_Rest.rotation, rotation) && IsSame(m_Rest.nodePosition, nodePosition) &&
        IsSame(m_Rest.nodeRotation, nodeRotation)) {
        return;
    }
    object.SetPosition(position + (nodePosition - position) * t);
    object.SetRotation(engine::Nlerp(rotation, nodeRotation, t));
    m_Rest.isResting = !object.GetParent() && IsSame(object.GetLocalPosition(), position) &&
                       IsStill(rotation, object.GetLocalRotation());
    if (m_Rest.isResting) m_Rest = {position, object.GetLocalRotation(), nodePosition, nodeRotation, t, true};
}

bool NodeAgent::IsResting() const {
    return m_Rest.isResting;
}

// The position is rebuilt from the segment's start along the smoothed heading, so an agent turning onto
// a new segment sweeps a short arc instead of pivoting.
void NodeAgent::Move(float deltaTime) {
    const float elapsed = m_ElapsedDistance + (m_Speed * m_SpeedMultiplier) * deltaTime;
    m_ElapsedDistance = elapsed;
    if (elapsed > m_SegmentDistance) {
        // The agent stays where its last step left it: the overshoot is dropped, not carried on.
        if (const Node* next = m_NextNode.Get(); next && next->m_SnapMode == Node::SnapMode::BEFORE_REACH) {
            GetSceneObject().SetPosition(next->GetPosition());
            GetSceneObject().SetRotation(next->GetRotation());
        }
        ReachSegmentEnd();
        EvaluateNode();
        return;
    }
    const float t = std::clamp(deltaTime * m_DirectionLerp, 0.0f, 1.0f);
    // Worked on in locals: read back from the agent after the object's writes (which may alias it,
    // for all the compiler knows), a value would wait for its own half-finished store.
    const glm::vec3 previous = m_LerpedDirection;
    const glm::vec3 heading = NormalizedOrZero(previous + (m_Direction - previous) * t);
    m_LerpedDirection.x = heading.x;
    m_LerpedDirection.y = heading.y;
    m_LerpedDirection.z = heading.z;
    engine::SceneObject& object = GetSceneObject();
    object.SetPosition(m_From + heading * elapsed);
    if (!HasLookRotation(heading)) return;
    // A heading settled on its segment's gives the rotation written last time: unless something else
    // turned the object since (or it has a parent, which turns it too), it is not worked out again.
    if (IsSame(heading, previous) && !object.GetParent() && IsSame(object.GetLocalRotation(), m_LookRotation)) return;
    m_LookRotation = LookRotation(heading);
    object.SetRotation(m_LookRotation);
}

void NodeAgent::ReachSegmentEnd() {
    m_HasSegmentToWalk = false;
    Node* reached = m_NextNode.Get();
    // A target destroyed on the way is nothing to arrive at: the agent evaluates where it set out from.
    if (!reached) return;
    reached->Reach(*this);
    m_Node = reached;
}

void NodeAgent::EvaluateNode() {
    Node* next = nullptr;
    if (!m_Path.empty()) {
        // Forced-path nodes are taken without any lock or capacity test.
        next = TakeNextPathNode();
    } else if (Node* node = m_Node.Get()) {
        next = node->EvaluateNexts(*this);
    }
    if (!next) {
        // It stays listed on the node it reached. Asleep before OnBlock is heard: whatever a listener
        // changes then wakes it.
        if (CanSleep()) Sleep(*m_Node.Get(), *m_Registry.Get());
        SetStatus(Status::BLOCKED);
        return;
    }
    ChangeSegment(m_Node.Get(), *next, 0.0f);
    // A paused agent keeps its new segment and stays paused.
    if (m_Status != Status::PAUSED) SetStatus(Status::WALKING);
}

Node* NodeAgent::TakeNextPathNode() {
    Node* next = m_Path.front().Get();
    m_Path.erase(m_Path.begin());
    return next;
}

// The previous target's onNodePassed always fires before the new target's onNodeTargeted.
void NodeAgent::ChangeSegment(Node* from, Node& to, float elapsedDistance) {
    LeaveSegment();
    m_Node = from;
    m_NextNode = &to;
    m_HasSegmentToWalk = true;
    to.EnterSegment(*this);

    const glm::vec3 position = GetSceneObject().GetPosition();
    const glm::vec3 target = to.GetPosition();
    glm::vec3 aimed = target;
    if (to.m_HasPathNoise) {
        // A horizontal sideways offset that grows with the segment's horizontal length (not normalised).
        aimed += glm::cross(target - position, kWorldUp) * engine::Random::Range(-to.m_PathNoise, to.m_PathNoise);
    }
    m_From = position;
    m_DirectionLerp = to.m_DirectionLerp;
    m_ElapsedDistance = elapsedDistance;
    m_SpeedMultiplier = to.m_SpeedMultiplier;
    m_Segment = aimed - position;
    m_SegmentDistance = glm::length(m_Segment);
    m_Direction = m_SegmentDistance > 0.0f ? m_Segment / m_SegmentDistance : glm::vec3(0.0f);
}

void NodeAgent::LeaveSegment() {
    if (Node* next = m_NextNode.Get()) next->LeaveSegment(*this);
    m_NextNode = nullptr;
}

}  // namespace game
