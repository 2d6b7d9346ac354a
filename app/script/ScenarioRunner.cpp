#include "app/script/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/services/AnalyticsLog.h"

namespace app {

// Index:
//   --- Words ---            comparing answers
//   --- Set-up ---           the runner's life
//   --- Commands ---         the runner's own verbs and queries (the others: Register...Commands)
//   --- Running ---          lines, launch, frames, background

namespace {

// A launch that does not reach the game scene within this many frames is reported, not waited for.
constexpr int kMaxLaunchFrames = 600;

// --- Words ---

bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    const std::optional<double> a = engine::Culture::ParseDouble(actual);
    const std::optional<double> b = engine::Culture::ParseDouble(expected);
    if (a && b) {
        const double tolerance = 1e-6 * std::max(std::fabs(*a), std::fabs(*b));
        const bool isEqual = std::fabs(*a - *b) <= tolerance;
        if (op == "==") return isEqual;
        if (op == "!=") return !isEqual;
        if (op == "<") return *a < *b && !isEqual;
        if (op == "<=") return *a <= *b || isEqual;
        if (op == ">") return *a > *b && !isEqual;
        if (op == ">=") return *a >= *b || isEqual;
    } else {
        if (op == "==") return actual == expected;
        if (op == "!=") return actual != expected;
        if (op == "<") return actual < expected;
        if (op == "<=") return actual <= expected;
        if (op == ">") return actual > expected;
        if (op == ">=") return actual >= expected;
    }
    throw ScriptError("unknown comparison '" + op + "' (use == != < <= > >=)");
}

}  // namespace

// --- Set-up ---

ScenarioRunner::ScenarioRunner(BootSettings settings, std::ostream& out, std::optional<std::filesystem::path> audioOut)
    : m_Out(out), m_AudioOut(std::move(audioOut)) {
    engine::Log::SetEcho(false);
    engine::AudioDevice::Install(std::make_unique<engine::RecordingAudioDevice>(m_AudioOut.has_value()));
    m_Clock = std::make_shared<engine::ManualLocalClock>(*engine::DateTime::Parse(c_StartDate));
    engine::Time::Reset();
    engine::Time::SetLocalClock(m_Clock);
    m_Commands.dataDir = settings.dataDir;
    m_Commands.out = &m_Out;
    m_Boot = std::make_unique<GameBoot>(std::move(settings));
    RegisterRunnerCommands();
    m_Commands.isLaunched = [this] { return m_IsLaunched; };
    m_Commands.runFrames = [this](int64_t frames) {
        for (; frames > 0; --frames) RunFrame();
    };
    RegisterCoreCommands(m_Commands);
    RegisterAgentCommands(m_Commands);
    RegisterFormatCommands(m_Commands);
    RegisterCurrencyCommands(m_Commands);
    RegisterRenderCommands(m_Commands);
    RegisterZoneCommands(m_Commands);
    RegisterSoundCommands(m_Commands);
}

ScenarioRunner::~ScenarioRunner() {
    if (m_IsLaunched && !engine::Application::IsQuitting()) {
        GoToBackground();
        engine::Application::Quit();
    }
    engine::SceneManager::Reset();
    m_Boot.reset();
    engine::AudioDevice::Install(nullptr);
}

// --- Commands ---

void ScenarioRunner::RegisterRunnerCommands() {
    m_Commands.AddVerb("seed", "seed N: seeds the random generator", [](const Arguments& w) {
        NeedArguments(w, 1, "seed N");
        engine::Random::Seed(static_cast<uint32_t>(ReadCount(w[1], "the seed")));
    });
    m_Commands.AddVerb("launch", "launch: loads scene 0 and runs frames until the game scene has had its first frame",
                       [this](const Arguments& w) {
                           NeedArguments(w, 0, "launch");
                           Launch();
                       });
    m_Commands.AddVerb("relaunch", "relaunch: quits, reopens the save from disk and launches again",
                       [this](const Arguments& w) {
                           NeedArguments(w, 0, "relaunch");
                           if (!m_IsLaunched) throw ScriptError("relaunch before launch");
                           GoToBackground();
                           engine::Application::Quit();
                           engine::SceneManager::Reset();
                           engine::Application::Reset();
                           // A new process: its real time and frame count start again; the wall clock goes on.
                           engine::Time::Reset();
                           engine::Time::SetLocalClock(m_Clock);
                           m_Boot->ReopenStore();
                           m_Boot->InstallSceneLoader();
                           Launch();
                       });
    m_Commands.AddVerb("frames", "frames N: runs N frames", [this](const Arguments& w) {
        NeedArguments(w, 1, "frames N");
        for (int64_t i = ReadCount(w[1], "the frame count"); i > 0; --i) RunFrame();
    });
    m_Commands.AddVerb("advance", "advance SECONDS: runs frames until that much game time has passed",
                       [this](const Arguments& w) {
                           NeedArguments(w, 1, "advance SECONDS");
                           const double seconds = ReadNumber(w[1], "the seconds");
                           if (seconds > 0 && engine::Time::TimeScale() <= 0.0f)
                               throw ScriptError("advance: the time scale is 0");
                           const double until = engine::Time::TimeSinceStart() + seconds;
                           while (engine::Time::TimeSinceStart() + 1e-9 < until) RunFrame();
                       });
    m_Commands.AddVerb("background", "background SECONDS: goes to the background that long, then comes back",
                       [this](const Arguments& w) {
                           NeedArguments(w, 1, "background SECONDS");
                           const double seconds = ReadNumber(w[1], "the seconds");
                           GoToBackground();
                           m_Clock->AdvanceSeconds(seconds);
                           engine::Time::AdvanceRealTime(seconds);
                           ComeBack();
                       });
    m_Commands.AddVerb(
        "clock", "clock set DATE | clock advance SECONDS: moves the local clock", [this](const Arguments& w) {
            if (w.size() == 3 && w[1] == "set") {
                const auto date = engine::DateTime::Parse(w[2]);
                if (!date) throw ScriptError("clock set needs a date \"yyyy-MM-dd HH:mm:ss\", not '" + w[2] + "'");
                m_Clock->Set(*date);
            } else if (w.size() == 3 && w[1] == "advance") {
                m_Clock->AdvanceSeconds(ReadNumber(w[2], "the seconds"));
            } else {
                throw ScriptError("usage: clock set DATE | clock advance SECONDS");
            }
        });
    m_Commands.AddVerb("print", "print QUERY: prints the answer of a query", [this](const Arguments& w) {
        if (w.size() < 2) throw ScriptError("usage: print QUERY");
        m_Out << Ask(Arguments(w.begin() + 1, w.end())) << '\n';
    });
    m_Commands.AddVerb("help", "help: lists every verb and query with its usage", [this](const Arguments& w) {
        NeedArguments(w, 0, "help");
        m_Out << m_Commands.DescribeAll();
    });
    m_Commands.AddVerb("expect", "expect QUERY OP VALUE: OP is == != < <= > >=; numbers compare as numbers",
                       [this](const Arguments& w) { Expect(w); });

    m_Commands.AddQuery("log", "log \"TEXT\": log lines since launch containing TEXT", [this](const Arguments& q) {
        NeedArguments(q, 1, "log \"TEXT\"");
        return std::to_string(m_Log ? m_Log->CountContaining(q[1]) : 0);
    });
    m_Commands.AddQuery("event", "event NAME: analytics events of that name", [](const Arguments& q) {
        NeedArguments(q, 1, "event NAME");
        return std::to_string(game::AnalyticsLog::Count(q[1]));
    });
    m_Commands.AddQuery("time", "time: game seconds since the end of launch", [this](const Arguments& q) {
        NeedArguments(q, 0, "time");
        return engine::Culture::FormatGeneral(engine::Time::TimeSinceStart() - m_LaunchTime);
    });
}

std::string ScenarioRunner::Ask(const Arguments& query) {
    const ScriptCommands::Query* found = m_Commands.FindQuery(query[0]);
    if (!found) throw ScriptError("unknown query '" + query[0] + "'");
    return (*found)(query);
}

void ScenarioRunner::Expect(const Arguments& w) {
    if (w.size() < 4) throw ScriptError("usage: expect QUERY OP VALUE");
    const Arguments query(w.begin() + 1, w.end() - 2);
    const std::string& op = w[w.size() - 2];
    const std::string& expected = w.back();
    const std::string actual = Ask(query);
    if (Compare(actual, op, expected)) return;
    std::string asked;
    for (const std::string& word : query) asked += (asked.empty() ? "" : " ") + word;
    throw ExpectationFailed("expected " + asked + " " + op + " " + expected + ", got " + actual);
}

// --- Running ---

int ScenarioRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        try {
            const Arguments words = SplitScriptLine(line);
            if (words.empty() || words[0].starts_with("#")) continue;
            RunLine(words);
        } catch (const ExpectationFailed& failure) {
            m_Out << "line " << number << ": " << failure.what() << '\n';
            return 1;
        } catch (const std::exception& error) {
            m_Out << "line " << number << ": " << error.what() << '\n';
            return 2;
        }
    }
    if (m_AudioOut) {
        const auto* recording = dynamic_cast<const engine::RecordingAudioDevice*>(&engine::AudioDevice::Get());
        if (!recording || !recording->WriteCapture(*m_AudioOut)) {
            m_Out << "cannot write the sound file " << m_AudioOut->string() << '\n';
            return 2;
        }
    }
    return 0;
}

void ScenarioRunner::RunLine(const Arguments& words) {
    const ScriptCommands::Verb* found = m_Commands.FindVerb(words[0]);
    if (!found) throw ScriptError("unknown verb '" + words[0] + "'");
    (*found)(words);
}

void ScenarioRunner::RunFrame() {
    // The wall clock runs with real time, as on a device.
    m_Clock->AdvanceSeconds(m_Driver.Step());
    m_Driver.BeginFrame();
    engine::SceneManager::RunFrame();
    engine::AudioDevice::Get().Advance(m_Driver.Step());
}

void ScenarioRunner::Launch() {
    if (engine::SceneManager::GetLoadedSceneCount() > 0) throw ScriptError("launch: the game is already running");
    m_IsLaunched = true;
    m_Log.emplace();
    game::AnalyticsLog::ResetCounts();
    m_Commands.onLaunch.Raise();
    engine::SceneManager::LoadScene(0);
    // The launch scene loads the game at the end of its first frame; the game starts in the next.
    int frames = 0;
    while (engine::SceneManager::GetActiveIndex() != 1 || engine::SceneManager::IsLoadPending()) {
        if (++frames > kMaxLaunchFrames) throw ScriptError("launch: the game scene did not load");
        RunFrame();
    }
    RunFrame();
    engine::Application::SetFocus(true);
    m_LaunchTime = engine::Time::TimeSinceStart();
}

// Like a phone: the focus goes before the application is paused, and comes back after it resumes.
void ScenarioRunner::GoToBackground() {
    engine::Application::SetFocus(false);
    engine::Application::SetInBackground(true);
    engine::AudioDevice::Get().SetPaused(true);
}

void ScenarioRunner::ComeBack() {
    engine::AudioDevice::Get().SetPaused(false);
    engine::Application::SetInBackground(false);
    engine::Application::SetFocus(true);
}

}  // namespace app
