// The cost of one agent step: N walking agents on a looping graph, stepped by the real frame loop
// (every agent's per-frame step, the routines, the after-frame pass), beside a floor that does the
// same vector arithmetic on plain arrays, and the same loop walked by customers (the passenger
// template: a character with its body, its walk clip and its upright turn). Prints nanoseconds per
// agent step for the three and the ratios to the floor.
//
//   ./bench                   (builds and runs every benchmark)
//   AgentStepBench --benchmark_filter=Scene
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Rotations.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/agents/AgentManager.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/startup/GameComponents.h"

namespace {

constexpr int kLoopNodes = 12;
constexpr float kLoopRadius = 40.0f;
// Used by the floor only: the scene's driver is built with its own default step.
constexpr float kStep = 1.0f / 60.0f;
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Spreads the nodes evenly on a flat circle. The index wraps, so 12 gives the same point as 0 and
// callers may pass "next" without checking; index 3 is a quarter turn, about (0, 0, 40).
// Neighbours are about 20.7 units apart.
glm::vec3 LoopPoint(int index) {
    const float angle = 6.2831853f * static_cast<float>(index % kLoopNodes) / kLoopNodes;
    return {kLoopRadius * std::cos(angle), 0.0f, kLoopRadius * std::sin(angle)};
}

// --- The game: agents in the scene, stepped by the frame loop ---

// The game's data, read once for the customers' template.
game::GameLibraries& Libraries() {
    static game::GameLibraries libraries(CINEMA_DATA_DIR);
    return libraries;
}

// One scene that grows as the sizes go up (they run smallest first), so no size pays for tearing
// down the previous one. Its agents are bare NodeAgents, or copies of the passenger template.
class AgentWorld {
public:
    explicit AgentWorld(bool isCustomers) : m_IsCustomers(isCustomers) {
        engine::SceneManager::Reset();
        engine::Time::Reset();
        engine::Random::Seed(1);
        engine::Scene& scene = engine::SceneManager::GetScene();
        scene.CreateObject("Managers").AddComponent<game::AgentManager>();
        for (int i = 0; i < kLoopNodes; ++i) {
            engine::SceneObject& object = scene.CreateObject("Loop " + std::to_string(i));
            object.SetPosition(LoopPoint(i));
            m_Nodes.push_back(&object.AddComponent<game::Node>());
        }
        for (int i = 0; i < kLoopNodes; ++i) m_Nodes[i]->m_Nexts.emplace_back(m_Nodes[(i + 1) % kLoopNodes]);
    }

    void GrowTo(int agents) {
        if (m_AgentCount >= agents) return;
        engine::Scene& scene = engine::SceneManager::GetScene();
        const game::NodeAgent* customer =
            m_IsCustomers ? Libraries().templates.Get("templates/passenger").GetComponent<game::NodeAgent>() : nullptr;
        for (; m_AgentCount < agents; ++m_AgentCount) {
            game::Node& start = *m_Nodes[static_cast<size_t>(m_AgentCount % kLoopNodes)];
            if (customer) {
                game::NodeAgent::SpawnAt(scene, *customer, start)->m_Speed = engine::Random::Range(3.0f, 6.0f);
                continue;
            }
            engine::SceneObject& object = scene.CreateObject("Agent");
            object.SetPosition(start.GetPosition());
            auto& agent = object.AddComponent<game::NodeAgent>();
            agent.m_Speed = engine::Random::Range(3.0f, 6.0f);
            agent.Play(start);
        }
        // Past the first frame (Start) and spread along their segments.
        for (int i = 0; i < 90; ++i) Frame();
    }

    void Frame() {
        m_Driver.BeginFrame();
        engine::SceneManager::RunFrame();
    }

    int GetAgentCount() const { return m_AgentCount; }

private:
    engine::FixedStepDriver m_Driver;
    std::vector<game::Node*> m_Nodes;
    int m_AgentCount = 0;
    bool m_IsCustomers = false;
};

// Outlives a single benchmark call, since the library may call the function several times per size
// while it settles on an iteration count.
std::unique_ptr<AgentWorld> g_World;

void StepWorld(benchmark::State& state, bool isCustomers) {
    const int agents = static_cast<int>(state.range(0));
    static bool s_WorldIsCustomers = false;
    if (!g_World || g_World->GetAgentCount() > agents || s_WorldIsCustomers != isCustomers) {
        g_World = std::make_unique<AgentWorld>(isCustomers);
        s_WorldIsCustomers = isCustomers;
    }
    g_World->GrowTo(agents);
    for (auto _ : state) g_World->Frame();
    state.SetItemsProcessed(state.iterations() * agents);
}

void BM_SceneAgentStep(benchmark::State& state) {
    StepWorld(state, false);
}

void BM_SceneCustomerStep(benchmark::State& state) {
    StepWorld(state, true);
}

// --- The floor: the same arithmetic on plain arrays ---

struct PlainAgent {
    glm::vec3 from;
    glm::vec3 direction;
    // Not reset between segments: it carries the old heading into the new segment, where Step
    // turns it gradually.
    glm::vec3 lerpedDirection;
    float elapsedDistance;
    float segmentDistance;
    float speed;
    float speedMultiplier;
    float directionLerp;
    // Index of the node being walked to, already wrapped to 0..11.
    int target;
};

struct PlainWorld {
    std::vector<PlainAgent> agents;
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;

    explicit PlainWorld(int count) {
        // The same seed and speed range as the scene's agents, to keep the two loads alike.
        engine::Random::Seed(1);
        for (int i = 0; i < count; ++i) {
            positions.push_back(LoopPoint(i));
            rotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
            agents.push_back({});
            agents.back().speed = engine::Random::Range(3.0f, 6.0f);
            StartSegment(static_cast<size_t>(i), i + 1);
        }
        // At 1/60 s a step this is 1.5 s, or 4.5 to 9 units of a 20.7-unit segment, so timing
        // starts with the agents spread out by their speeds.
        for (int i = 0; i < 90; ++i) Step();
    }

    // Starts from the agent's current position, not from the node it was heading for, so there is
    // no jump. The target may be one past the end: 12 aims at node 0 and is stored as 0.
    void StartSegment(size_t i, int target) {
        PlainAgent& agent = agents[i];
        const glm::vec3 segment = LoopPoint(target) - positions[i];
        agent.from = positions[i];
        agent.target = target % kLoopNodes;
        agent.elapsedDistance = 0.0f;
        agent.speedMultiplier = 1.0f;
        agent.directionLerp = 20.0f;
        agent.segmentDistance = glm::length(segment);
        // A zero-length segment gets a zero direction instead of a division by zero.
        agent.direction = agent.segmentDistance > 0.0f ? segment / agent.segmentDistance : glm::vec3(0.0f);
    }

    void Step() {
        const float dt = kStep;
        for (size_t i = 0; i < agents.size(); ++i) {
            PlainAgent& agent = agents[i];
            agent.elapsedDistance += agent.speed * agent.speedMultiplier * dt;
            if (agent.elapsedDistance > agent.segmentDistance) {
                StartSegment(i, agent.target + 1);
                continue;
            }
            const float t = std::clamp(dt * agent.directionLerp, 0.0f, 1.0f);
            const glm::vec3 previous = agent.lerpedDirection;
            glm::vec3 lerped = previous + (agent.direction - previous) * t;
            const float lengthSquared = glm::dot(lerped, lerped);
            lerped = lengthSquared > 0.0f ? lerped * glm::inversesqrt(lengthSquared) : glm::vec3(0.0f);
            agent.lerpedDirection = lerped;
            positions[i] = agent.from + lerped * agent.elapsedDistance;
            // As the agent turns: by its yaw alone on level ground, by the full look rotation elsewhere,
            // and not again while the heading stays the same.
            const glm::vec3 right = glm::cross(kWorldUp, lerped);
            if (glm::dot(right, right) < 1e-12f || lerped == previous) continue;
            rotations[i] = lerped.y == 0.0f ? engine::YawRotation(lerped) : glm::quatLookAtLH(lerped, kWorldUp);
        }
    }
};

void BM_PlainArrayFloor(benchmark::State& state) {
    PlainWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.Step();
        // Nothing reads the results, so without these calls the optimiser could drop the work
        // being timed.
        benchmark::DoNotOptimize(world.positions.data());
        benchmark::DoNotOptimize(world.rotations.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SceneAgentStep)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
// Customers cost more memory each (a body of about twenty parts): up to 10,000.
BENCHMARK(BM_SceneCustomerStep)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainArrayFloor)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

// --- The summary ---

// Keeps nanoseconds per agent step of every run, by benchmark and size, for the table at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as means are skipped, as are failed runs, which have no usable time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const long agents = std::stol(run.run_name.args);
            // The accumulated time covers all iterations. For example, 0.5 s over 10,000
            // iterations is 50 us each, which for 1,000 agents is 50 ns per agent step.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            m_NsPerAgent[name][agents] = seconds * 1e9 / static_cast<double>(agents);
        }
    }

    void PrintSummary() const {
        const auto scene = m_NsPerAgent.find("BM_SceneAgentStep");
        const auto floor = m_NsPerAgent.find("BM_PlainArrayFloor");
        const auto customers = m_NsPerAgent.find("BM_SceneCustomerStep");
        if (scene == m_NsPerAgent.end() || floor == m_NsPerAgent.end()) return;
        std::printf("\n%10s %18s %18s %8s %18s %8s\n", "agents", "scene ns/step", "floor ns/step", "ratio",
                    "customer ns/step", "ratio");
        for (const auto& [agents, ns] : scene->second) {
            const auto found = floor->second.find(agents);
            if (found == floor->second.end()) continue;
            std::printf("%10ld %18.2f %18.2f %8.2f", agents, ns, found->second, ns / found->second);
            if (customers != m_NsPerAgent.end()) {
                if (const auto each = customers->second.find(agents); each != customers->second.end()) {
                    std::printf(" %18.2f %8.2f", each->second, each->second / found->second);
                }
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, std::map<long, double>> m_NsPerAgent;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    // The global world goes before the scene its node pointers refer to, and both go before static
    // destruction.
    g_World.reset();
    engine::SceneManager::Reset();
    benchmark::Shutdown();
    return 0;
}
