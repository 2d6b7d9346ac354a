/*
 * Update spawns an agent once the current period has run out, then draws the next period. Play
 * restarts the clock, while Stop and Resume just flip the playing flag and leave the period's
 * start and length as they were. CreateAgent can also be called on its own and does not touch the
 * period.
 */
#include "game/agents/NodeGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/WeightedDraw.h"

namespace game {

namespace {

float Now() {
    return static_cast<float>(engine::Time::TimeSinceStart());
}

}  // namespace

void NodeGenerator::AgentWeight::Reflect(engine::Reflector& r) {
    r.Field("m_Weight", m_Weight, c_WeightRange);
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
    // The test is strict, so even a period of 0 needs the clock to move before the next spawn.
    if (!m_IsPlaying || Now() - m_Time <= m_Duration) return;
    CreateAgent();
    // Restarts the period even when nothing was spawned, so a failed attempt is not repeated every
    // frame.
    SetDuration();
}

void NodeGenerator::Play() {
    m_IsPlaying = true;
    SetDuration();
}

void NodeGenerator::Resume() {
    m_IsPlaying = true;
}

void NodeGenerator::Stop() {
    m_IsPlaying = false;
}

void NodeGenerator::SetDuration() {
    m_Time = Now();
    // A frequency of 10 with a noise of 2 gives 10 to 12 seconds; a negative sum becomes 0.
    m_Duration =
        std::clamp(m_Frequency + engine::Random::Range(0.0f, m_Noise), 0.0f, std::numeric_limits<float>::max());
}

NodeAgent* NodeGenerator::CreateAgent() {
    const NodeAgent* prototype = DrawTemplate();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) return nullptr;
    return NodeAgent::SpawnAt(*scene, *prototype, *this);
}

const NodeAgent* NodeGenerator::DrawTemplate() const {
    const AgentWeight* drawn =
        DrawWeighted(m_AgentsToGenerate, [](const AgentWeight& entry) { return entry.m_Weight; });
    return drawn ? drawn->m_Agent.Get() : nullptr;
}

}  // namespace game
