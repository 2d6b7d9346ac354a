#include "game/agents/NodeGenerator.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/agents/NodeAgent.h"

namespace game {

namespace {

float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

}  // namespace

void NodeGenerator::AgentWeight::Reflect(engine::Reflector& r) {
    r.Field("m_Weight", m_Weight);
    r.Field("m_Agent", m_Agent);
}

void NodeGenerator::Reflect(engine::Reflector& r) {
    Node::Reflect(r);
    r.Field("m_PlayAtStart", m_PlayAtStart);
    r.Field("m_AgentsToGenerate", m_AgentsToGenerate);
    r.Field("m_Frequency", m_Frequency);
    r.Field("m_Noise", m_Noise);
}

void NodeGenerator::Awake() {
    if (m_PlayAtStart) Play();
}

void NodeGenerator::Update() {
    if (!m_IsPlaying || Now() - m_Time <= m_Duration) return;
    CreateAgent();
    SetDuration();
}

void NodeGenerator::Play() {
    m_IsPlaying = true;
    SetDuration();
}

void NodeGenerator::Resume() { m_IsPlaying = true; }

void NodeGenerator::Stop() { m_IsPlaying = false; }

void NodeGenerator::SetDuration() {
    m_Time = Now();
    m_Duration = std::clamp(m_Frequency + engine::Random::Range(0.0f, m_Noise), 0.0f,
                            std::numeric_limits<float>::max());
}

NodeAgent* NodeGenerator::CreateAgent() {
    const NodeAgent* prototype = DrawTemplate();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) return nullptr;
    engine::SceneObject& copy = scene->Instantiate(prototype->GetSceneObject());
    copy.SetPosition(GetPosition());
    copy.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    NodeAgent* agent = copy.GetComponent<NodeAgent>();
    if (agent) agent->Play(*this);
    return agent;
}

// The same draw as one lot per weight unit in a list, without the list: one integer draw over the
// total, walked entry by entry.
const NodeAgent* NodeGenerator::DrawTemplate() const {
    int32_t lots = 0;
    for (const AgentWeight& entry : m_AgentsToGenerate) lots += std::max(entry.m_Weight, 0);
    if (lots == 0) return nullptr;
    int32_t drawn = engine::Random::Range(0, lots);
    for (const AgentWeight& entry : m_AgentsToGenerate) {
        drawn -= std::max(entry.m_Weight, 0);
        if (drawn < 0) return entry.m_Agent.Get();
    }
    return nullptr;
}

}  // namespace game
