// The whole road loop at scale: lots of ten parking places, each fed by its own road generator. Cars
// park, let out groups of passengers who queue at a ticket spot, stroll and walk back, then leave and
// are destroyed at the exit; every spawn copies a template. Stepped by the real frame loop after the
// lots have filled up. Prints, per size, how fast game time runs against the wall clock and how many
// cars complete the loop per second of game time and per wall second.
//
//   ./benchmark                (builds and runs every benchmark)
//   RoadLoopBench --benchmark_filter=RoadLoop/100
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/agents/AgentManager.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeBackToAnchor.h"
#include "game/agents/NodeDestroy.h"
#include "game/agents/NodeGenerator.h"
#include "game/agents/NodeQueue.h"

namespace {

constexpr int kPlacesPerLot = 10;
// Sets the driver's step and also converts iterations to game seconds, so the two cannot drift
// apart.
constexpr double kStep = 1.0 / 60.0;
constexpr double kFillSeconds = 120.0;  // of game time, before timing: the lots are full by then

class RoadWorld {
public:
    // Templates come first because each lot points at them. Lots sit 60 units apart and reach from
    // x - 18 to x + 25, so they do not overlap. The fill then runs 120 s at 60 frames a second,
    // 7,200 frames, before the constructor returns.
    explicit RoadWorld(int lots) {
        engine::SceneManager::Reset();
        engine::Time::Reset();
        engine::Random::Seed(1);
        engine::Scene& scene = engine::SceneManager::GetScene();
        scene.CreateObject("Managers").AddComponent<game::AgentManager>();
        m_Car = MakeTemplate("Car", 0, 8.0f);
        m_Passenger = MakeTemplate("Passenger", 1, 2.5f);
        for (int lot = 0; lot < lots; ++lot) BuildLot(static_cast<float>(lot) * 60.0f);
        const auto fillFrames = static_cast<int>(kFillSeconds / kStep);
        for (int i = 0; i < fillFrames; ++i) Frame();
    }

    void Frame() {
        m_Driver.BeginFrame();
        engine::SceneManager::RunFrame();
    }

    long GetCarsDone() const { return m_CarsDone; }
    // Needs the world's scene to be alive, since the manager is one of its components.
    int GetAgentCount() const { return game::AgentManager::Instance()->GetAgentCount(); }

private:
    // Builds an agent outside the scene for spawners to copy. The caller owns it and must keep it
    // for as long as any generator or anchor refers to it.
    static std::unique_ptr<engine::SceneObject> MakeTemplate(const char* name, int32_t type, float speed) {
        std::unique_ptr<engine::SceneObject> prototype = engine::SceneObject::CreatePrototype(name);
        auto& agent = prototype->AddComponent<game::NodeAgent>();
        agent.m_AgentType = type;
        agent.m_Speed = speed;
        return prototype;
    }

    // Places the object before adding the component, so the node is already in position when it is
    // created.
    template <class T = game::Node>
    T& AddNode(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& object = engine::SceneManager::GetScene().CreateObject(name);
        object.SetPosition(position);
        return object.AddComponent<T>();
    }

    // A car every 2.5 s on average against ten places held about 20 s each: the lot stays nearly full.
    void BuildLot(float x) {
        auto& generator = AddNode<game::NodeGenerator>("Generator", {x, 0.0f, -60.0f});
        // Points into the template owned by this world, as the anchors' passenger entry does
        // below.
        generator.m_AgentsToGenerate = {{1, m_Car->GetComponent<game::NodeAgent>()}};
        generator.m_Frequency = 2.2f;
        generator.m_Noise = 0.6f;
        game::Node& road = AddNode("Road", {x, 0.0f, -10.0f});
        auto& exit = AddNode<game::NodeDestroy>("Exit", {x + 25.0f, 0.0f, -40.0f});
        // Captures this, so the world must stay at one address while the scene lives. Only the
        // places link to the exit, so a count means a car has left its place.
        exit.onNodeReached.Add([this](game::NodeAgent&) { ++m_CarsDone; });
        game::Node& gate = AddNode("Gate", {x, 0.0f, 5.0f});
        auto& ticket = AddNode<game::NodeQueue>("Ticket", {x, 0.0f, 15.0f});
        ticket.m_PassRate = 0.25f;
        game::Node& hall = AddNode("Hall", {x, 0.0f, 25.0f});
        hall.m_HasPathNoise = true;
        hall.m_PathNoise = 0.1f;
        auto& back = AddNode<game::NodeBackToAnchor>("Back", {x + 6.0f, 0.0f, 12.0f});
        generator.m_Nexts.emplace_back(&road);
        // The passengers' path is gate, ticket, hall, back. The last node gets no successor, as
        // the walk ends there.
        gate.m_Nexts.emplace_back(&ticket);
        ticket.m_Nexts.emplace_back(&hall);
        hall.m_Nexts.emplace_back(&back);
        // Ten places in a row, 4 units apart from x - 18 to x + 18. The road links to each of
        // them, and each links to the lot's one exit and uses the one gate as its start node.
        for (int place = 0; place < kPlacesPerLot; ++place) {
            auto& anchor = AddNode<game::NodeAnchor>("Place", {x - 18.0f + 4.0f * place, 0.0f, 0.0f});
            anchor.m_Capacity = 1;
            anchor.m_StartNode = &gate;
            anchor.m_AgentsToGenerate = {m_Passenger->GetComponent<game::NodeAgent>()};
            anchor.m_StartDelayRange = {0.5f, 1.5f};
            anchor.m_DelayRange = {0.3f, 0.8f};
            anchor.m_Counts = {{1, 1}, {2, 2}, {3, 2}, {4, 1}};
            anchor.m_Nexts.emplace_back(&exit);
            road.m_Nexts.emplace_back(&anchor);
        }
        // Started last, when every link from the road to the exit is in place.
        generator.Play();
    }

    // Initialised before the constructor's body runs, which matters because the fill already calls
    // Frame.
    engine::FixedStepDriver m_Driver{kStep};
    std::unique_ptr<engine::SceneObject> m_Car;
    std::unique_ptr<engine::SceneObject> m_Passenger;
    long m_CarsDone = 0;
};

// Builds and fills a new world on each call, including the library's trial calls, so set-up can
// take far longer than the timed loop. None of it is counted in the timing.
void BM_RoadLoop(benchmark::State& state) {
    const int lots = static_cast<int>(state.range(0));
    RoadWorld world(lots);
    // Cars that finished during the fill are subtracted, leaving those of the timed frames.
    const long carsBefore = world.GetCarsDone();
    for (auto _ : state) world.Frame();
    // For example, 6,000 iterations are 100 s of game time.
    const double gameSeconds = static_cast<double>(state.iterations()) * kStep;
    const auto cars = static_cast<double>(world.GetCarsDone() - carsBefore);
    state.counters["places"] = lots * kPlacesPerLot;
    // The number alive after the last frame, not an average over the run.
    state.counters["agents"] = world.GetAgentCount();
    state.counters["game_s"] = gameSeconds;
    state.counters["cars"] = cars;
    state.counters["cars_per_game_s"] = cars / gameSeconds;
    // The library divides a rate counter by CPU time unless told to use real time, which is why
    // the plain game_s and cars values are published as well.
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["cars_per_wall_s"] = benchmark::Counter(cars, benchmark::Counter::kIsRate);
    // Clears the scene while the world still exists: its nodes refer to the templates and its exit
    // handler to the car count, and both die with the world on return.
    engine::SceneManager::Reset();
}

BENCHMARK(BM_RoadLoop)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// --- The summary ---

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Keeps measured runs only; aggregates and failed runs would give misleading rows.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double wallSeconds = run.real_accumulated_time;
            // The run's one argument is the number of lots, so rows sort by size. A repeated size
            // overwrites its earlier row.
            Row& row = m_Rows[std::stol(run.run_name.args)];
            // The counter names must match those set in BM_RoadLoop, as at() throws on a missing
            // one.
            row.places = run.counters.at("places").value;
            row.agents = run.counters.at("agents").value;
            // Divides by wall time here instead of reading the rate counter: 100 game seconds in 2
            // wall seconds give 50.
            row.gamePerWall = run.counters.at("game_s").value / wallSeconds;
            row.carsPerGameSecond = run.counters.at("cars_per_game_s").value;
            row.carsPerWallSecond = run.counters.at("cars").value / wallSeconds;
        }
    }

    // Prints places, not the lots used as key, so the row for 100 lots shows 1000. If the filter
    // matched nothing, only the heading appears.
    void PrintSummary() const {
        std::printf("\n%8s %8s %18s %18s %18s\n", "places", "agents", "game s / wall s", "cars / game s",
                    "cars / wall s");
        for (const auto& [lots, row] : m_Rows) {
            std::printf("%8.0f %8.0f %18.1f %18.2f %18.1f\n", row.places, row.agents, row.gamePerWall,
                        row.carsPerGameSecond, row.carsPerWallSecond);
        }
    }

private:
    struct Row {
        double places = 0, agents = 0, gamePerWall = 0, carsPerGameSecond = 0, carsPerWallSecond = 0;
    };
    std::map<long, Row> m_Rows;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped flag stops the program before the long fill begins.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    engine::SceneManager::Reset();
    benchmark::Shutdown();
    return 0;
}
