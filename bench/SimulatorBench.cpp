// The simulator's speed on a mid-game save, beside its floor. The set-up plays the first hour with
// the cheapest player into a save of its own (the four rooms of level 0 open); each iteration then
// plays three more game minutes of that save, as `cinema sim --minutes 3 --save DIR` would, and takes
// the wall time of its frame loop (boot and launch left out, as the simulator's own speed does).
//
// The floor is what the frames would cost if the game did nothing but step its agents, each as
// cheaply as in a bare scene (the real NodeAgent on a loop of nodes, nothing else): the bare
// agent-step cost × the mean agents of the run × 60 frames per game second. Prints the game seconds
// per wall second of both and their ratio.
//
//   ./benchmark                (builds and runs every benchmark)
//   SimulatorBench
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/TemporarySaveDir.h"
#include "app/sim/Simulator.h"
#include "app/sim/SimulatorOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/agents/AgentManager.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"

namespace {

constexpr int kFramesPerGameSecond = 60;
constexpr int kMidGameMinutes = 60;
// Per iteration: a relaunched save starts with an empty road, which fills within the first minute.
constexpr int kTimedMinutes = 3;

app::SimulationSummary Simulate(int64_t minutes, const std::filesystem::path& saveDir) {
    app::SimulatorOptions options;
    options.minutes = minutes;
    options.seed = 1;
    options.strategy = "cheapest";
    std::ostringstream progress;
    app::SimulationSummary summary = app::Simulator(options, CINEMA_DATA_DIR, saveDir, progress).Run();
    engine::Application::Reset();
    return summary;
}

// --- The mid-game save ---

class MidGameSave {
public:
    MidGameSave() : m_Dir("cinema-sim-bench") {
        const app::SimulationSummary hour = Simulate(kMidGameMinutes, m_Dir.Path() / "save");
        m_RoomsOpen = hour.GetRoomsOpen();
    }

    // A copy for one iteration, so that every minute is played from the same save.
    std::filesystem::path Fresh() {
        const std::filesystem::path copy = m_Dir.Path() / "run";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(m_Dir.Path() / "save", copy, std::filesystem::copy_options::recursive);
        return copy;
    }
    int GetRoomsOpen() const { return m_RoomsOpen; }

private:
    app::TemporarySaveDir m_Dir;
    int m_RoomsOpen = 0;
};

double g_MeanAgents = 0.0;
double g_SimGameSecondsPerWallSecond = 0.0;

void BM_SimulatorMidGame(benchmark::State& state) {
    static MidGameSave save;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double agentSeconds = 0.0;
    for (auto _ : state) {
        const app::SimulationSummary run = Simulate(kTimedMinutes, save.Fresh());
        state.SetIterationTime(run.wallSeconds);
        gameSeconds += run.gameSeconds;
        wallSeconds += run.wallSeconds;
        agentSeconds += run.meanAgents * run.gameSeconds;
    }
    g_SimGameSecondsPerWallSecond = gameSeconds / wallSeconds;
    g_MeanAgents = agentSeconds / gameSeconds;
    state.counters["rooms_open"] = save.GetRoomsOpen();
    state.counters["agents"] = g_MeanAgents;
    state.counters["game_s_per_wall_s"] = g_SimGameSecondsPerWallSecond;
}
BENCHMARK(BM_SimulatorMidGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// --- The floor: bare agents on a loop ---

constexpr int kLoopNodes = 12;
constexpr float kLoopRadius = 40.0f;

glm::vec3 LoopPoint(int index) {
    const float angle = 6.2831853f * static_cast<float>(index % kLoopNodes) / kLoopNodes;
    return {kLoopRadius * std::cos(angle), 0.0f, kLoopRadius * std::sin(angle)};
}

double g_BareNsPerAgentStep = 0.0;

void BM_BareAgentStep(benchmark::State& state) {
    // As many agents as the mid-game run had on average (it runs first).
    const int agents = std::max(1, static_cast<int>(std::lround(g_MeanAgents)));
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::Scene& scene = engine::SceneManager::GetScene();
    scene.CreateObject("Managers").AddComponent<game::AgentManager>();
    std::vector<game::Node*> nodes;
    for (int i = 0; i < kLoopNodes; ++i) {
        engine::SceneObject& object = scene.CreateObject("Loop " + std::to_string(i));
        object.SetPosition(LoopPoint(i));
        nodes.push_back(&object.AddComponent<game::Node>());
    }
    for (int i = 0; i < kLoopNodes; ++i) nodes[i]->m_Nexts.emplace_back(nodes[(i + 1) % kLoopNodes]);
    for (int i = 0; i < agents; ++i) {
        game::Node& start = *nodes[static_cast<size_t>(i % kLoopNodes)];
        engine::SceneObject& object = scene.CreateObject("Agent");
        object.SetPosition(start.GetPosition());
        auto& agent = object.AddComponent<game::NodeAgent>();
        agent.m_Speed = engine::Random::Range(3.0f, 6.0f);
        agent.Play(start);
    }
    engine::FixedStepDriver driver;
    const auto frame = [&driver] {
        driver.BeginFrame();
        engine::SceneManager::RunFrame();
    };
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * agents);
    state.counters["agents"] = agents;
    engine::SceneManager::Reset();
}
BENCHMARK(BM_BareAgentStep)->Unit(benchmark::kMicrosecond);

// --- The summary ---

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            if (run.run_name.function_name != "BM_BareAgentStep") continue;
            const double agents = run.counters.at("agents").value;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            g_BareNsPerAgentStep = seconds * 1e9 / agents;
        }
    }

    static void PrintSummary() {
        if (g_BareNsPerAgentStep <= 0.0 || g_SimGameSecondsPerWallSecond <= 0.0) return;
        const double floorWallSecondsPerGameSecond = g_BareNsPerAgentStep * 1e-9 * g_MeanAgents * kFramesPerGameSecond;
        const double floorSpeed = 1.0 / floorWallSecondsPerGameSecond;
        std::printf("\nSimulator on the mid-game save: %.0f game seconds per wall second\n",
                    g_SimGameSecondsPerWallSecond);
        std::printf(
            "Floor: %.1f ns per bare agent step x %.1f agents x %d frames = %.1f us per game second, "
            "%.0f game seconds per wall second\n",
            g_BareNsPerAgentStep, g_MeanAgents, kFramesPerGameSecond, floorWallSecondsPerGameSecond * 1e6, floorSpeed);
        std::printf("The simulator runs at %.1f %% of its floor's speed (%.1fx the floor's cost)\n",
                    100.0 * g_SimGameSecondsPerWallSecond / floorSpeed, floorSpeed / g_SimGameSecondsPerWallSecond);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    SummaryReporter::PrintSummary();
    engine::SceneManager::Reset();
    benchmark::Shutdown();
    return 0;
}
