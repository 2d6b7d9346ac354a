#include "app/script/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <ostream>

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
//   --- Running ---          lines and launch (the frames: HeadlessGame)

namespace {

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

ScenarioRunner::ScenarioRunner(BootSettings settings, std::ostream& out) : m_Out(out), m_Game(settings) {
    m_Commands.dataDir = settings.dataDir;
    m_Commands.out = &m_Out;
    RegisterRunnerCommands();
    m_Commands.isLaunched = [this] { return m_Game.IsLaunched(); };
    m_Commands.runFrames = [this](int64_t frames) {
        for (; frames > 0; --frames) m_Game.RunFrame();
    };
    RegisterCoreCommands(m_Commands);
    RegisterAgentCommands(m_Commands);
    RegisterFormatCommands(m_Commands);
    RegisterCurrencyCommands(m_Commands);
    RegisterRenderCommands(m_Commands);
    RegisterZoneCommands(m_Commands);
    RegisterPrestigeCommands(m_Commands);
}

// Before the commands go: what they keep for the script may be in use by the scene.
ScenarioRunner::~ScenarioRunner() {
    m_Game.Shutdown();
}

// --- Commands ---

void ScenarioRunner::RegisterRunnerCommands() {
    m_Commands.AddVerb("seed", "seed N: seeds the random generator", [](const Arguments& w) {
        NeedArguments(w, 1, "seed N");
        engine::Random::Seed(static_cast<uint32_t>(ReadCount(w[1], "the seed", 4'294'967'295)));
    });
    m_Commands.AddVerb("launch", "launch: loads scene 0 and runs frames until the game scene has had its first frame",
                       [this](const Arguments& w) {
                           NeedArguments(w, 0, "launch");
                           Launch();
                       });
    m_Commands.AddVerb("relaunch", "relaunch: quits, reopens the save from disk and launches again",
                       [this](const Arguments& w) {
                           NeedArguments(w, 0, "relaunch");
                           if (!m_Game.IsLaunched()) throw ScriptError("relaunch before launch");
                           m_Game.Restart();
                           Launch();
                       });
    m_Commands.AddVerb("frames", "frames N: runs N frames", [this](const Arguments& w) {
        NeedArguments(w, 1, "frames N");
        for (int64_t i = ReadCount(w[1], "the frame count", c_MaxFramesPerLine); i > 0; --i) m_Game.RunFrame();
    });
    m_Commands.AddVerb("advance", "advance SECONDS: runs frames until that much game time has passed",
                       [this](const Arguments& w) {
                           NeedArguments(w, 1, "advance SECONDS");
                           const double seconds = ReadNumber(w[1], "the seconds");
                           if (seconds > 0 && engine::Time::TimeScale() <= 0.0f)
                               throw ScriptError("advance: the time scale is 0");
                           // Game time may speed up or stop on the way (a bonus), so the frames are
                           // counted as well as estimated.
                           const double frames = seconds / (m_Game.GetStepSeconds() * engine::Time::TimeScale());
                           if (frames > static_cast<double>(c_MaxFramesPerLine))
                               throw ScriptError("advance: " + w[1] + " s of game time take more than " +
                                                 std::to_string(c_MaxFramesPerLine) + " frames");
                           const double until = engine::Time::TimeSinceStart() + seconds;
                           for (int64_t run = 0; engine::Time::TimeSinceStart() + 1e-9 < until; ++run) {
                               if (run == c_MaxFramesPerLine)
                                   throw ScriptError("advance: game time stopped moving after " +
                                                     std::to_string(c_MaxFramesPerLine) + " frames");
                               m_Game.RunFrame();
                           }
                       });
    m_Commands.AddVerb("background", "background SECONDS: goes to the background that long, then comes back",
                       [this](const Arguments& w) {
                           NeedArguments(w, 1, "background SECONDS");
                           const double seconds = ReadClockSeconds(w[1], "the seconds", false);
                           m_Game.GoToBackground();
                           m_Game.GetClock().AdvanceSeconds(seconds);
                           engine::Time::AdvanceRealTime(seconds);
                           m_Game.ComeBack();
                       });
    m_Commands.AddVerb(
        "clock", "clock set DATE | clock advance SECONDS: moves the local clock", [this](const Arguments& w) {
            if (w.size() == 3 && w[1] == "set") {
                const auto date = engine::DateTime::Parse(w[2]);
                if (!date) throw ScriptError("clock set needs a date \"yyyy-MM-dd HH:mm:ss\", not '" + w[2] + "'");
                m_Game.GetClock().Set(*date);
            } else if (w.size() == 3 && w[1] == "advance") {
                m_Game.GetClock().AdvanceSeconds(ReadClockSeconds(w[2], "the seconds", true));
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
        return engine::Culture::FormatGeneral(engine::Time::TimeSinceStart() - m_Game.GetLaunchTime());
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
    // The end of a script is its end of file; a read that failed before (a folder, a device error)
    // would otherwise pass for a script that ran whole.
    if (script.bad()) {
        m_Out << "the script could not be read after line " << number << '\n';
        return 2;
    }
    return 0;
}

void ScenarioRunner::RunLine(const Arguments& words) {
    const ScriptCommands::Verb* found = m_Commands.FindVerb(words[0]);
    if (!found) throw ScriptError("unknown verb '" + words[0] + "'");
    (*found)(words);
}

void ScenarioRunner::Launch() {
    if (engine::SceneManager::GetLoadedSceneCount() > 0) throw ScriptError("launch: the game is already running");
    m_Log.emplace();
    game::AnalyticsLog::ResetCounts();
    m_Commands.onLaunch.Raise();
    m_Game.Launch();
}

}  // namespace app
