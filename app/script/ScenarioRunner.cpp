/*
 * Runs a text script against the game line by line and turns the outcome into an exit code. The
 * constructor fills a table of verbs and queries in m_Commands. Each line is split into words and
 * handed to the verb its first word names, while print and expect pass their words on to a query
 * through Ask. Failures travel as exceptions up to RunLines, which prints the line number and
 * stops there. The frames run in m_Game, which the other command families reach through the
 * callbacks set in m_Commands. Run quits the game afterwards, whether or not the script succeeded.
 */
#include "app/script/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <variant>

#include "app/ExitCodes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataError.h"
#include "engine/ui/DebugConsole.h"
#include "game/services/AnalyticsLog.h"

namespace app {

// Index:
//   --- Words ---            comparing answers
//   --- Set-up ---           the runner's life
//   --- Commands ---         the runner's own verbs and queries (the others: Register...Commands)
//   --- Running ---          lines and launch (the frames: HeadlessGame)

namespace {

// How much of one word of a line an error may quote: a line of megabytes never comes back whole.
constexpr size_t c_LongestQuoteBytes = 200;

// `message` with every word of the line longer than c_LongestQuoteBytes cut to its first bytes and
// its length, wherever the message quotes it.
std::string QuotingAtMost(std::string message, const ScriptCommands::Arguments& words) {
    for (const std::string& word : words) {
        if (word.size() <= c_LongestQuoteBytes) continue;
        const std::string excerpt = engine::Excerpt(word, c_LongestQuoteBytes);
        // The search resumes behind the inserted excerpt, so the replacement text is not searched
        // again and the loop moves forward through the message.
        for (size_t at = message.find(word); at != std::string::npos; at = message.find(word, at + excerpt.size())) {
            message.replace(at, word.size(), excerpt);
        }
    }
    return message;
}

// The property `key` of the last `event`: numbers in their shortest text; "absent" without it.
std::string EventProperty(const std::string& event, const std::string& key) {
    // An event that was not sent and an event without this key give the same answer, so a script
    // that must tell them apart has to ask for the event's count as well.
    const game::AnalyticsProperties* properties = game::AnalyticsLog::LastProperties(event);
    if (!properties) return "absent";
    for (const auto& [name, value] : *properties) {
        if (name != key) continue;
        if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
        if (const auto* real = std::get_if<float>(&value)) return engine::Culture::FormatShortest(*real);
        // What is neither an int32_t nor a float is taken as text; std::get throws if the variant
        // gains another type that is not handled above.
        return std::get<std::string>(value);
    }
    return "absent";
}

// --- Words ---

bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    // Numeric comparison needs both sides to parse. Otherwise both are compared as text, byte by
    // byte: 9 < 10 holds as numbers, but "9" < "10x" does not, because '9' sorts after '1'.
    const std::optional<double> a = engine::Culture::ParseDouble(actual);
    const std::optional<double> b = engine::Culture::ParseDouble(expected);
    if (a && b) {
        // The tolerance grows with the larger value, since answers arrive as rounded text. For
        // 1000000 and 1000000.5 it is about 1, so the two count as equal and < is false while <=
        // is true. Against 0 the tolerance is smaller than the other value, so just 0 itself
        // equals 0.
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
    // Both branches fall through to here when no operator matched, so an unknown one is a script
    // error rather than a false comparison.
    throw ScriptError("unknown comparison '" + op + "' (use == != < <= > >=)");
}

}  // namespace

// --- Set-up ---

// The log is captured from the start: opening the save may move a damaged one aside or start from
// a backup, which the script must be able to see.
ScenarioRunner::ScenarioRunner(BootSettings settings, std::ostream& out, std::optional<std::filesystem::path> audioOut)
    : m_Out(out), m_Log(std::in_place), m_Game(settings, audioOut.has_value()), m_AudioOut(std::move(audioOut)) {
    // Set before the Register calls below, because RegisterRenderCommands copies dataDir while
    // registering. It is read from settings after m_Game was built from them, so settings must not
    // be moved into m_Game.
    m_Commands.dataDir = settings.dataDir;
    m_Commands.out = &m_Out;
    RegisterRunnerCommands();
    // These callbacks and the runner's own verbs capture this, and other families keep a reference
    // to m_Commands, so the runner has to stay at one address for as long as its commands can be
    // called.
    m_Commands.isLaunched = [this] { return m_Game.IsLaunched(); };
    m_Commands.runFrames = [this](int64_t frames) {
        // A count of zero or less runs no frame.
        for (; frames > 0; --frames) m_Game.RunFrame();
    };
    m_Commands.frameSeconds = m_Game.GetStepSeconds();
    RegisterCoreCommands(m_Commands);
    RegisterAgentCommands(m_Commands);
    RegisterFormatCommands(m_Commands);
    RegisterCurrencyCommands(m_Commands);
    RegisterRenderCommands(m_Commands);
    RegisterZoneCommands(m_Commands);
    RegisterInterfaceCommands(m_Commands);
    RegisterOfflineCommands(m_Commands);
    RegisterVenueCommands(m_Commands);
    RegisterRoomCommands(m_Commands);
    RegisterSoundCommands(m_Commands);
    RegisterBonusCommands(m_Commands);
    RegisterPrestigeCommands(m_Commands);
    RegisterMissionCommands(m_Commands);
    RegisterTutorialCommands(m_Commands);
    RegisterDebugCommands(m_Commands);
    // The console permission and the memory sizes are engine-wide settings that scripts may
    // change. They are remembered before SetAllowed(true) overwrites the first, so the destructor
    // can put them back for whatever runs next in the process.
    m_WasConsoleAllowed = engine::DebugConsole::IsAllowed();
    m_SystemMemoryMB = engine::DeviceInfo::GetSystemMemoryMB();
    m_GraphicsMemoryMB = engine::DeviceInfo::GetGraphicsMemoryMB();
    engine::DebugConsole::SetAllowed(true);
}

// Before the commands go: what they keep for the script may be in use by the scene.
ScenarioRunner::~ScenarioRunner() {
    m_Game.Shutdown();
    engine::DebugConsole::SetAllowed(m_WasConsoleAllowed);
    engine::DeviceInfo::SetMemory(m_SystemMemoryMB, m_GraphicsMemoryMB);
}

// --- Commands ---

void ScenarioRunner::RegisterRunnerCommands() {
    m_Commands.AddVerb("seed", "seed N: seeds the random generator", [](const Arguments& w) {
        NeedArguments(w, 1, "seed N");
        // The limit is the largest value a uint32_t holds, so a seed within it is not altered by
        // the cast.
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
                           // A failed quit ends the line here, before the log capture is replaced,
                           // so the old capture is still in place.
                           if (std::optional<std::string> failure = m_Game.Quit()) {
                               throw ScriptError("relaunch: " + *failure);
                           }
                           // Replacing the capture sets the log counts back to zero. It comes
                           // before Reopen so that messages about opening the save are counted in
                           // the new capture.
                           m_Log.emplace();
                           m_Game.Reopen();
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
                           // The estimate below divides by the time scale, and with a stopped
                           // clock the loop would not reach its goal. Zero or negative seconds
                           // pass this test and then run no frames, as the goal is already
                           // reached.
                           if (seconds > 0 && engine::Time::TimeScale() <= 0.0f)
                               throw ScriptError("advance: the time scale is 0");
                           // Game time may speed up or stop on the way (a bonus), so the frames are
                           // counted as well as estimated.
                           const double frames = seconds / (m_Game.GetStepSeconds() * engine::Time::TimeScale());
                           if (frames > static_cast<double>(c_MaxFramesPerLine))
                               throw ScriptError("advance: " + w[1] + " s of game time take more than " +
                                                 std::to_string(c_MaxFramesPerLine) + " frames");
                           const double until = engine::Time::TimeSinceStart() + seconds;
                           // The goal is a fixed point in time, so a time scale that changes on
                           // the way is accounted for. The last frame may overshoot it by part of
                           // a step. The 1e-9 absorbs rounding in the summed steps, which could
                           // otherwise cost an extra frame.
                           for (int64_t run = 0; engine::Time::TimeSinceStart() + 1e-9 < until; ++run) {
                               // Reached when the full allowance has run and the goal is still
                               // ahead; a goal met on exactly the last allowed frame passes.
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
                           // The wall clock and the engine's real time move by the same amount
                           // between leaving and returning, so code that reads either sees the
                           // same absence. No frames run meanwhile.
                           m_Game.GetClock().AdvanceSeconds(seconds);
                           engine::Time::AdvanceRealTime(seconds);
                           m_Game.ComeBack();
                       });
    m_Commands.AddVerb(
        "clock", "clock set DATE | clock advance SECONDS: moves the local clock", [this](const Arguments& w) {
            // The date has to arrive as a single word, so its space must be kept together by
            // quotes.
            if (w.size() == 3 && w[1] == "set") {
                const auto date = engine::DateTime::Parse(w[2]);
                if (!date) throw ScriptError("clock set needs a date \"yyyy-MM-dd HH:mm:ss\", not '" + w[2] + "'");
                m_Game.GetClock().Set(*date);
            } else if (w.size() == 3 && w[1] == "advance") {
                // Moves the wall clock alone; background also advances the engine's real time.
                m_Game.GetClock().AdvanceSeconds(ReadClockSeconds(w[2], "the seconds", true));
            } else {
                throw ScriptError("usage: clock set DATE | clock advance SECONDS");
            }
        });
    m_Commands.AddVerb("print", "print QUERY: prints the answer of a query", [this](const Arguments& w) {
        if (w.size() < 2) throw ScriptError("usage: print QUERY");
        // The verb is dropped, so the query finds its own name at index 0 and its arguments from
        // index 1, just as a verb does.
        m_Out << Ask(Arguments(w.begin() + 1, w.end())) << '\n';
    });
    m_Commands.AddVerb("help", "help: lists every verb and query with its usage", [this](const Arguments& w) {
        NeedArguments(w, 0, "help");
        m_Out << m_Commands.DescribeAll();
    });
    m_Commands.AddVerb("expect", "expect QUERY OP VALUE: OP is == != < <= > >=; numbers compare as numbers",
                       [this](const Arguments& w) { Expect(w); });

    m_Commands.AddQuery("log", "log \"TEXT\": log lines containing TEXT since the save opened (start, relaunch)",
                        [this](const Arguments& q) {
                            NeedArguments(q, 1, "log \"TEXT\"");
                            return std::to_string(m_Log ? m_Log->CountContaining(q[1]) : 0);
                        });
    m_Commands.AddQuery("event",
                        "event NAME [KEY]: analytics events of that name since launch, or the property KEY of the "
                        "last one (absent without it)",
                        [](const Arguments& q) {
                            // Two words are the name of the query and the event, which asks for
                            // the count; a third word asks for a property.
                            if (q.size() == 2) return std::to_string(game::AnalyticsLog::Count(q[1]));
                            NeedArguments(q, 2, "event NAME [KEY]");
                            return EventProperty(q[1], q[2]);
                        });
    m_Commands.AddQuery("events", "events: the analytics events sent since launch, in order", [](const Arguments& q) {
        NeedArguments(q, 0, "events");
        std::string names;
        for (const std::string& name : game::AnalyticsLog::EventNames()) names += (names.empty() ? "" : " ") + name;
        return names;
    });
    m_Commands.AddQuery("time", "time: game seconds since the end of launch", [this](const Arguments& q) {
        NeedArguments(q, 0, "time");
        // Engine time already runs during launch, so the launch's share is subtracted.
        return engine::Culture::FormatGeneral(engine::Time::TimeSinceStart() - m_Game.GetLaunchTime());
    });
}

// Shared by print and expect. The query must hold at least one word, which both callers ensure by
// checking their word count first.
std::string ScenarioRunner::Ask(const Arguments& query) {
    const ScriptCommands::Query* found = m_Commands.FindQuery(query[0]);
    if (!found) throw ScriptError("unknown query '" + query[0] + "'");
    return (*found)(query);
}

void ScenarioRunner::Expect(const Arguments& w) {
    if (w.size() < 4) throw ScriptError("usage: expect QUERY OP VALUE");
    // Operator and value are taken from the end, because queries differ in length. "expect room 2
    // state == open" gives the query "room 2 state", the operator "==" and the value "open". The
    // value is therefore one word, and four words are the least that leave a query.
    const Arguments query(w.begin() + 1, w.end() - 2);
    const std::string& op = w[w.size() - 2];
    const std::string& expected = w.back();
    const std::string actual = Ask(query);
    if (Compare(actual, op, expected)) return;
    std::string asked;
    for (const std::string& word : query) asked += (asked.empty() ? "" : " ") + word;
    // A type of its own, so that RunLines can tell an answer that differs from a script that is
    // wrong.
    throw ExpectationFailed("expected " + asked + " " + op + " " + expected + ", got " + actual);
}

// --- Running ---

int ScenarioRunner::Run(std::istream& script) {
    const int code = RunLines(script);
    // Quits after a failed script too, so the save is still attempted. A script's own failure
    // takes precedence in the exit code; a failed save then shows just in the printed "end:" line.
    const int quitCode = Quit();
    return code != c_ExitOk ? code : quitCode;
}

// Reports a failed save as text and exit code instead of throwing, since no script line is left to
// blame.
int ScenarioRunner::Quit() {
    if (std::optional<std::string> failure = m_Game.Quit()) {
        m_Out << "end: " << *failure << '\n';
        return c_ExitSaveFailed;
    }
    return c_ExitOk;
}

int ScenarioRunner::RunLines(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank lines and comments count as well, so the printed number matches the script file.
        ++number;
        // Declared outside the try block because the handlers need the words to shorten long
        // quotes in the message.
        Arguments words;
        try {
            words = SplitScriptLine(line);
            // A "#" starts a comment just at the beginning of the first word; later in a line it
            // belongs to the command.
            if (words.empty() || words[0].starts_with("#")) continue;
            RunLine(words);
        } catch (const ExpectationFailed& failure) {
            // An unmet expectation ends with c_ExitNo, other errors with c_ExitData. This handler
            // stands first so that the general one below does not take the failure.
            m_Out << "line " << number << ": " << QuotingAtMost(failure.what(), words) << '\n';
            return c_ExitNo;
        } catch (const std::exception& error) {
            m_Out << "line " << number << ": " << QuotingAtMost(error.what(), words) << '\n';
            return c_ExitData;
        }
    }
    // The end of a script is its end of file; a read that failed before (a folder, a device error)
    // would otherwise pass for a script that ran whole.
    if (script.bad()) {
        m_Out << "the script could not be read after line " << number << '\n';
        return c_ExitData;
    }
    // Reached when the whole script ran without an error, so a failed script writes no sound file.
    // It happens before Run quits the game. The cast gives null unless the current device is a
    // recording one, and that is reported like a failed write.
    if (m_AudioOut) {
        const auto* recording = dynamic_cast<const engine::RecordingAudioDevice*>(&engine::AudioDevice::Get());
        if (!recording || !recording->WriteCapture(*m_AudioOut)) {
            m_Out << "cannot write the sound file " << m_AudioOut->string() << '\n';
            return c_ExitData;
        }
    }
    return c_ExitOk;
}

void ScenarioRunner::RunLine(const Arguments& words) {
    // The words must not be empty; RunLines skips such lines. The verb receives the whole line,
    // its own name included.
    const ScriptCommands::Verb* found = m_Commands.FindVerb(words[0]);
    if (!found) throw ScriptError("unknown verb '" + words[0] + "'");
    (*found)(words);
}

void ScenarioRunner::Launch() {
    // Checked before anything is reset, so a mistaken second launch leaves the event counts and
    // the running game as they were.
    if (engine::SceneManager::GetLoadedSceneCount() > 0) throw ScriptError("launch: the game is already running");
    game::AnalyticsLog::ResetCounts();
    // The handlers run before the game starts, so that what they set, such as the input's screen
    // size, is in place for the first frame. The event counts are cleared earlier still, so events
    // sent during launch are counted.
    m_Commands.onLaunch.Raise();
    m_Game.Launch();
}

}  // namespace app
