#include "game/agents/NodeAnchor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/WeightedDraw.h"

namespace game {

namespace {

float DrawDelay(const glm::vec2& range) {
    return engine::Random::Range(range.x, range.y);
}

bool IsNone(engine::Handle handle) {
    return handle.generation == 0;
}

}  // namespace

void NodeAnchor::Count::Reflect(engine::Reflector& r) {
    r.Field("m_Count", m_Count, c_PassengerCountRange);
    r.Field("m_Weight", m_Weight, c_WeightRange);
}

void NodeAnchor::Reflect(engine::Reflector& r) {
    Node::Reflect(r);
    r.Field("m_StartNode", m_StartNode);
    r.Field("m_AgentsToGenerate", m_AgentsToGenerate);
    r.Field("m_StartDelayRange", m_StartDelayRange);
    r.Field("m_DelayRange", m_DelayRange);
    r.Field("m_Counts", m_Counts);
    r.Field("m_ForceSoloGeneration", m_ForceSoloGeneration);
}

// --- Arrivals and returns ---

void NodeAnchor::Reach(NodeAgent& agent) {
    Node::Reach(agent);
    const AgentAnchor saved = agent.GetSavedAnchor();
    if (saved.m_NodeAnchor.Get() == this) {
        Return(agent, saved.m_AgentAnchor);
        return;
    }
    // An agent whose saved anchor is another anchor is a car here too.
    StartRoutine(Arrival(engine::Ref<NodeAgent>(&agent)));
}

Node* NodeAnchor::EvaluateNexts(NodeAgent& agent) {
    if (const AnchorSave* save = FindSave(agent.GetHandle()); save && !save->m_Passengers.empty()) return nullptr;
    return Node::EvaluateNexts(agent);
}

void NodeAnchor::LeaveSegment(NodeAgent& agent) {
    Node::LeaveSegment(agent);
    // A car that sets out with its whole group back is done with this anchor.
    if (AnchorSave* save = FindSave(agent.GetHandle())) FreeSaveIfDone(*save, true);
}

void NodeAnchor::Return(NodeAgent& agent, engine::Ref<NodeAgent> agentAnchor) {
    // Entries are recycled, never erased: an empty list means no car has arrived yet.
    if (m_AnchorSaves.empty()) {
        engine::Log::Error("Unexpected agent return.");
    } else if (FindSave(agentAnchor.GetHandle())) {
        // A car still standing here goes at its next evaluation and frees its entry as it leaves.
        ForgetPassenger(agent, agentAnchor.GetHandle());
    } else {
        engine::Log::Error("This agent is not in save. Unexpected return.");
    }
    // Its evaluation in this step still runs, by the base rule: it sets out from the anchor first.
    if (engine::Scene* scene = agent.GetScene()) scene->Destroy(agent.GetSceneObject());
}

// The first stretch, up to the registration of the group, runs inside Reach.
engine::Routine NodeAnchor::Arrival(engine::Ref<NodeAgent> car) {
    int32_t groupSize = DrawGroupSize();
    if (m_ForceSoloGeneration) groupSize = 1;
    const auto placeholders = static_cast<size_t>(std::max(groupSize, 0));
    AddSave(car.GetHandle()).m_Passengers.assign(placeholders, engine::Ref<NodeAgent>());

    // The lock is tested only before the start delay.
    while (m_StartNode && m_StartNode->m_Locked) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{DrawDelay(m_StartDelayRange)};
    if (groupSize <= 0) co_return;

    const NodeAgent* carAgent = car.Get();
    if (!carAgent) {
        DropPlaceholders(car.GetHandle());
        co_return;
    }
    // Held as a reference across the waits: a template can go with the library that read it.
    const engine::Ref<NodeAgent> prototype = FindPassengerTemplate(carAgent->m_AgentLevel);
    if (!prototype) {
        engine::Log::Error("NodeAnchor : no passenger template of level " + std::to_string(carAgent->m_AgentLevel) +
                           " at " + GetSceneObject().GetName());
        DropPlaceholders(car.GetHandle());
        co_return;
    }
    for (int32_t i = 0; i < groupSize; ++i) {
        co_await engine::WaitSeconds{DrawDelay(m_DelayRange)};
        Node* start = m_StartNode.Get();
        if (!start) engine::Log::Error("NodeAnchor : no start node at " + GetSceneObject().GetName());
        // A car gone meanwhile has no one to let out any more.
        if (!start || !prototype || !car) {
            DropPlaceholders(car.GetHandle());
            co_return;
        }
        SpawnPassenger(*prototype, *start, car);
    }
}

// A list with no lot at all (an authoring error) leaves the group at one passenger.
int32_t NodeAnchor::DrawGroupSize() const {
    const Count* drawn = DrawWeighted(m_Counts, [](const Count& count) { return count.m_Weight; });
    return drawn ? drawn->m_Count : 1;
}

engine::Ref<NodeAgent> NodeAnchor::FindPassengerTemplate(int32_t agentLevel) const {
    for (const engine::Ref<NodeAgent>& candidate : m_AgentsToGenerate) {
        if (const NodeAgent* agent = candidate.Get(); agent && agent->m_AgentLevel == agentLevel) return candidate;
    }
    return nullptr;
}

NodeAgent* NodeAnchor::SpawnPassenger(const NodeAgent& prototype, Node& start, engine::Ref<NodeAgent> car) {
    engine::Scene* scene = GetScene();
    if (!scene) return nullptr;
    // It sets out from the start node at once and is never listed on it.
    NodeAgent* passenger = NodeAgent::SpawnAt(*scene, prototype, start);
    if (!passenger) return nullptr;
    passenger->SaveAnchor(this, car.Get());
    if (AnchorSave* save = FindSave(car.GetHandle())) {
        const auto placeholder = std::find_if(save->m_Passengers.begin(), save->m_Passengers.end(),
                                              [](const auto& entry) { return IsNone(entry.GetHandle()); });
        if (placeholder != save->m_Passengers.end()) {
            *placeholder = passenger;
        } else {
            save->m_Passengers.emplace_back(passenger);
        }
    }
    OnCreateAgent.Raise(*passenger);
    return passenger;
}

// --- Agents that go ---

void NodeAnchor::DropPlaceholders(engine::Handle car) {
    AnchorSave* save = FindSave(car);
    if (!save) return;
    std::erase_if(save->m_Passengers, [](const auto& entry) { return IsNone(entry.GetHandle()); });
    FreeSaveIfDone(*save, engine::Object::Resolve(car) == nullptr);
    // A car waits here for its group: with fewer to wait for it may go.
    WakeSleepers();
}

void NodeAnchor::ForgetPassenger(const NodeAgent& passenger, engine::Handle car) {
    AnchorSave* save = FindSave(car);
    if (!save) return;
    std::erase_if(save->m_Passengers,
                  [&passenger](const auto& entry) { return entry.GetHandle() == passenger.GetHandle(); });
    FreeSaveIfDone(*save, engine::Object::Resolve(car) == nullptr);
    WakeSleepers();
}

// A car destroyed while it stands here: its entry stays while passengers are out, so that their
// returns are not taken for strangers.
void NodeAnchor::ForgetAgent(NodeAgent& agent) {
    Node::ForgetAgent(agent);
    if (AnchorSave* save = FindSave(agent.GetHandle())) FreeSaveIfDone(*save, true);
}

// --- The saves ---

NodeAnchor::AnchorSave* NodeAnchor::FindSave(engine::Handle car) {
    return const_cast<AnchorSave*>(std::as_const(*this).FindSave(car));
}

// A linear search: an anchor holds a handful of cars at a time, an overflow lot a few dozen.
const NodeAnchor::AnchorSave* NodeAnchor::FindSave(engine::Handle car) const {
    if (IsNone(car)) return nullptr;
    for (const AnchorSave& save : m_AnchorSaves) {
        if (save.m_Car == car) return &save;
    }
    return nullptr;
}

// A car arriving again (cars normally pass an anchor once) starts a new group.
NodeAnchor::AnchorSave& NodeAnchor::AddSave(engine::Handle car) {
    AnchorSave* save = FindSave(car);
    if (!save) {
        const auto free = std::find_if(m_AnchorSaves.begin(), m_AnchorSaves.end(),
                                       [](const AnchorSave& entry) { return IsNone(entry.m_Car); });
        save = free != m_AnchorSaves.end() ? &*free : &m_AnchorSaves.emplace_back();
        // Room for the largest group at once, so that a recycled entry never grows for a later car.
        int32_t largest = 1;
        for (const Count& count : m_Counts) largest = std::max(largest, count.m_Count);
        save->m_Passengers.reserve(static_cast<size_t>(largest));
    }
    save->m_Car = car;
    save->m_Passengers.clear();
    return *save;
}

void NodeAnchor::FreeSaveIfDone(AnchorSave& save, bool isCarDone) {
    if (!isCarDone || !save.m_Passengers.empty()) return;
    save.m_Car = engine::Handle{};
    save.m_Passengers.clear();
}

int32_t NodeAnchor::GetPendingPassengerCount(const NodeAgent& car) const {
    const AnchorSave* save = FindSave(car.GetHandle());
    return save ? static_cast<int32_t>(save->m_Passengers.size()) : 0;
}

}  // namespace game
