// The cost of drawing a frame of the game scene offscreen at the phone's 540 x 960: the authored
// complex alone, and with 2,000 walking customers (copies of the passenger template, each wearing
// the body drawn for it and playing its walk, moved round the plaza every frame). Each iteration runs
// one scene frame, draws it and waits for the GPU (glFinish through ReadPixels of one pixel would
// cost more; the renderer's own finish is not exposed, so a 1x1 read stands in). Prints milliseconds
// per frame, the draw calls, mesh instances and triangles of a frame, and the triangles each person
// adds (against the run without people, which comes first).
//
//   RenderFrameBench                      (SDL_VIDEODRIVER=offscreen is chosen when unset)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameBoot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/platform/Renderer.h"
#include "game/agents/NodeAgent.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 1.0f / 60.0f;

struct Person {
    engine::SceneObject* object;
    float angle;
    float radius;
    float speed;
};

// The game booted once for every size, with a save folder of its own.
class GameScene {
public:
    GameScene() : m_SaveDir(std::filesystem::temp_directory_path() / "cinema-render-bench") {
        std::filesystem::remove_all(m_SaveDir);
        m_Boot = std::make_unique<app::GameBoot>(app::BootSettings{CINEMA_DATA_DIR, m_SaveDir});
        engine::SceneManager::LoadScene(0);
        // The launch scene loads the game; a few frames bring it in.
        for (int i = 0; i < 30; ++i) RunFrame();
        m_Context = engine::platform::OffscreenContext::Create(kWidth, kHeight);
        if (m_Context) m_Renderer = engine::platform::Renderer::Create(CINEMA_DATA_DIR);
    }
    ~GameScene() {
        m_Renderer.reset();
        m_Context.reset();
        m_Boot.reset();
        std::filesystem::remove_all(m_SaveDir);
    }

    bool CanDraw() const { return m_Renderer != nullptr; }

    // Customers that are not played: they stand where the frame puts them, walking on the spot.
    void SetPeople(size_t count) {
        engine::Scene& scene = engine::SceneManager::GetScene();
        while (m_People.size() > count) {
            scene.Destroy(*m_People.back().object);
            m_People.pop_back();
        }
        const engine::SceneObject& customer = engine::DataLibraries::GetTemplates()->Get("templates/passenger");
        while (m_People.size() < count) {
            const auto i = static_cast<float>(m_People.size());
            m_People.push_back({&scene.Instantiate(customer), i * 0.37f, 2.0f + std::fmod(i * 0.61f, 14.0f),
                                0.2f + std::fmod(i * 0.13f, 0.5f)});
        }
        scene.FlushDestroyed();
    }

    void Frame() {
        for (Person& person : m_People) {
            person.angle += person.speed * kStep;
            person.object->SetLocalPosition(
                {person.radius * std::cos(person.angle), 0.0f, 2.0f + person.radius * std::sin(person.angle)});
            // Facing the way round: along the circle's tangent.
            person.object->SetLocalRotation(glm::angleAxis(-person.angle, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
        RunFrame();
        m_Context->Bind(kWidth, kHeight);
        m_Renderer->Render(engine::SceneManager::GetScene(), kWidth, kHeight);
        // Reading a pixel waits for the frame to finish, so the time is the GPU's too.
        benchmark::DoNotOptimize(engine::platform::Renderer::ReadPixels(1, 1));
    }

    const engine::platform::RenderStats& Stats() const { return m_Renderer->GetStats(); }

private:
    void RunFrame() {
        m_Driver.BeginFrame();
        engine::SceneManager::RunFrame();
    }

    std::filesystem::path m_SaveDir;
    std::unique_ptr<app::GameBoot> m_Boot;
    std::unique_ptr<engine::platform::OffscreenContext> m_Context;
    std::unique_ptr<engine::platform::Renderer> m_Renderer;
    std::vector<Person> m_People;
    engine::FixedStepDriver m_Driver;
};

GameScene& Game() {
    static GameScene game;
    return game;
}

// Triangles of the frame without people, from the first run.
double g_EmptyTriangles = -1.0;

void BM_RenderFrame(benchmark::State& state) {
    GameScene& game = Game();
    if (!game.CanDraw()) {
        state.SkipWithError("no OpenGL context can be made here");
        return;
    }
    const auto people = static_cast<size_t>(state.range(0));
    game.SetPeople(people);
    game.Frame();
    for (auto _ : state) game.Frame();
    const auto triangles = static_cast<double>(game.Stats().triangles);
    state.counters["draw_calls"] = game.Stats().drawCalls;
    state.counters["instances"] = game.Stats().meshInstances;
    state.counters["triangles"] = triangles;
    if (people == 0) g_EmptyTriangles = triangles;
    if (people > 0 && g_EmptyTriangles >= 0.0) {
        state.counters["tris_per_person"] = (triangles - g_EmptyTriangles) / static_cast<double>(people);
    }
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
