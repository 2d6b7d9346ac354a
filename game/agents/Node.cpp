#include "game/agents/Node.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAgent.h"

namespace game {

void NoteNodeSettingChanged() {
    if (AgentManager* registry = AgentManager::Instance()) registry->OnNodeSettingChanged();
}

void Node::Reflect(engine::Reflector& r) {
    r.Field("m_Capacity", m_Capacity.Raw());
    r.Field("m_Nexts", m_Nexts.Raw());
    r.Field("m_Exit", m_Exit.Raw());
    r.Field("m_Locked", m_Locked.Raw());
    r.Field("m_Evaluation", m_Evaluation);
    r.Field("m_DirectionLerp", m_DirectionLerp);
    r.Field("m_SpeedMultiplier", m_SpeedMultiplier);
    r.Field("m_HasPathNoise", m_HasPathNoise);
    r.Field("m_PathNoise", m_PathNoise);
    r.Field("m_SnapMode", m_SnapMode.Raw());
    r.Field("m_AgentTypeForCount", m_AgentTypeForCount.Raw());
}

void Node::OnDestroy() {
    TellWatchers();
}

// --- Capacity and count ---

int32_t Node::GetCapacity() const {
    return m_Capacity;
}

int32_t Node::GetCount() const {
    if (m_AgentTypeForCount == -1) return GetListedCount();
    int32_t count = 0;
    for (const engine::Ref<NodeAgent>& listed : m_Agents) {
        const NodeAgent* agent = listed.Get();
        if (agent && agent->m_AgentType == m_AgentTypeForCount) ++count;
    }
    return count;
}

// The capacity test counts every listed agent: the type filter only shapes GetCount.
bool Node::CanBeTargeted() const {
    // Agents still on their way count too: with m_Capacity 2, one waiting and one approaching
    // already close the node.
    return !m_Locked && (m_Capacity == -1 || GetListedCount() < m_Capacity);
}

// --- Evaluation ---

Node* Node::EvaluateNexts(NodeAgent&) {
    if (m_Nexts.empty()) return m_Exit.Get();
    Node* found = nullptr;
    switch (m_Evaluation) {
        case Evaluation::MIN_COUNT:
            found = EvaluateMinCount();
            break;
        case Evaluation::RANDOM:
            found = EvaluateRandom();
            break;
    }
    return found ? found : m_Exit.Get();
}

// Ties go to the earliest in the list: only a strictly smaller count replaces the kept node.
Node* Node::EvaluateMinCount() const {
    Node* best = nullptr;
    int32_t bestCount = std::numeric_limits<int32_t>::max();
    for (const engine::Ref<Node>& next : m_Nexts) {
        Node* node = next.Get();
        if (!node || !node->CanBeTargeted()) continue;
        const int32_t count = node->GetCount();
        // With counts 3, 1, 1 the second node wins. Null, locked and full nodes never get this
        // far.
        if (count < bestCount) {
            best = node;
            bestCount = count;
        }
    }
    return best;
}

Node* Node::EvaluateRandom() {
    m_NodeBuffer.clear();
    for (const engine::Ref<Node>& next : m_Nexts) {
        // A node that appears twice in m_Nexts takes two slots in the draw.
        if (Node* node = next.Get(); node && node->CanBeTargeted()) m_NodeBuffer.push_back(node);
    }
    if (m_NodeBuffer.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(m_NodeBuffer.size()));
    return m_NodeBuffer[static_cast<size_t>(index)];
}

void Node::CollectTargetSources(std::vector<Node*>& sources) {
    sources.push_back(this);
}

// --- Sleepers ---

void Node::AddSleeper(NodeAgent& agent, uint64_t settingsVersion) {
    m_Sleepers.emplace_back(&agent);
    if (m_WatchedVersion == settingsVersion) return;
    // The lists may have changed since the last time: join the watchers of what they name now.
    m_WatchedVersion = settingsVersion;
    m_NodeBuffer.clear();
    for (const engine::Ref<Node>& next : m_Nexts) {
        if (Node* node = next.Get()) node->CollectTargetSources(m_NodeBuffer);
    }
    const engine::Ref<Node> self(this);
    for (Node* source : m_NodeBuffer) {
        if (std::find(source->m_Watchers.begin(), source->m_Watchers.end(), self) == source->m_Watchers.end()) {
            source->m_Watchers.push_back(self);
        }
    }
}

void Node::RemoveSleeper(const NodeAgent& agent) {
    const auto found = std::find_if(m_Sleepers.begin(), m_Sleepers.end(),
                                    [&agent](const auto& sleeper) { return sleeper.GetHandle() == agent.GetHandle(); });
    if (found == m_Sleepers.end()) return;
    *found = m_Sleepers.back();
    m_Sleepers.pop_back();
}

void Node::WakeSleepers() {
    // Waking only puts each back among the steps of the frame, so the list cannot change meanwhile.
    for (const engine::Ref<NodeAgent>& sleeper : m_Sleepers) {
        if (NodeAgent* agent = sleeper.Get()) agent->OnWoken();
    }
    m_Sleepers.clear();
}

void Node::TellWatchers() {
    for (const engine::Ref<Node>& watcher : m_Watchers) {
        if (Node* node = watcher.Get()) node->WakeSleepers();
    }
}

// --- Segment hooks ---

void Node::EnterSegment(NodeAgent& agent) {
    // Listed before the event, so handlers already see the agent in the count.
    AddAgent(agent);
    onNodeTargeted.Raise(agent);
}

void Node::LeaveSegment(NodeAgent& agent) {
    // The place is free before handlers run. The result is ignored: onNodePassed fires even for an
    // agent no longer listed.
    RemoveAgent(agent);
    onNodePassed.Raise(agent);
}

void Node::Reach(NodeAgent& agent) {
    onNodeReached.Raise(agent);
}

void Node::ForgetAgent(NodeAgent& agent) {
    RemoveAgent(agent);
}

void Node::ClearSegment() {
    for (const engine::Ref<NodeAgent>& listed : m_Agents) {
        if (NodeAgent* agent = listed.Get()) agent->m_IndexOnNode = -1;
    }
    m_Agents.clear();
    TellWatchers();
}

// --- The agent list ---

void Node::AddAgent(NodeAgent& agent) {
    agent.m_IndexOnNode = static_cast<int32_t>(m_Agents.size());
    m_Agents.emplace_back(&agent);
    // The agents asleep here are listed here: room for as many, taken when the list grows, so
    // that falling asleep allocates nothing once the node has held its most.
    if (m_Sleepers.capacity() < m_Agents.capacity()) m_Sleepers.reserve(m_Agents.capacity());
}

bool Node::RemoveAgent(NodeAgent& agent) {
    // The agent's own index is a hint: it is stale when someone else rewrote the list.
    size_t index = static_cast<size_t>(agent.m_IndexOnNode);
    const bool isHintRight =
        agent.m_IndexOnNode >= 0 && index < m_Agents.size() && m_Agents[index].GetHandle() == agent.GetHandle();
    if (!isHintRight) {
        const auto found = std::find_if(m_Agents.begin(), m_Agents.end(), [&agent](const auto& listed) {
            return listed.GetHandle() == agent.GetHandle();
        });
        if (found == m_Agents.end()) return false;
        index = static_cast<size_t>(found - m_Agents.begin());
    }
    if (index + 1 != m_Agents.size()) {
        m_Agents[index] = m_Agents.back();
        if (NodeAgent* moved = m_Agents[index].Get()) moved->m_IndexOnNode = static_cast<int32_t>(index);
    }
    m_Agents.pop_back();
    agent.m_IndexOnNode = -1;
    // One fewer here is the only way a count frees a place: an agent coming never does.
    TellWatchers();
    return true;
}

// --- Placement ---

glm::vec3 Node::GetPosition() const {
    return GetSceneObject().GetPosition();
}
glm::quat Node::GetRotation() const {
    return GetSceneObject().GetRotation();
}

}  // namespace game
