// The verbs and queries a scenario script may use, and what they share: each subsystem adds its own
// in a Register...Commands(ScriptCommands&) function of its own file (see CoreScriptCommands.cpp),
// and ScenarioRunner.cpp calls them all. A command reports a bad line by throwing ScriptError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace app {

// A line that cannot be run: the runner reports it with its line number and ends with 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An `expect` that did not hold: reported with its line number, ending with 1.
class ExpectationFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptCommands {
public:
    using Arguments = std::vector<std::string>;  // the words of the line, the verb or query first
    using Verb = std::function<void(const Arguments&)>;
    // A query answers with text; `expect` compares numbers as numbers when both sides read as one.
    using Query = std::function<std::string(const Arguments&)>;

    // `usage` is the command's one line for `help`: its words, then a colon and what it does.
    void AddVerb(std::string name, std::string usage, Verb verb);
    void AddQuery(std::string name, std::string usage, Query query);
    const Verb* FindVerb(std::string_view name) const;
    const Query* FindQuery(std::string_view name) const;
    // Every usage line, verbs then queries, each in name order: what `help` prints.
    std::string DescribeAll() const;
    std::vector<std::string> GetVerbNames() const;
    std::vector<std::string> GetQueryNames() const;
    // Throws "VERB before launch" while the game is not running.
    void NeedLaunch(const char* verb) const;

    // What the runner lends its commands.
    std::filesystem::path dataDir;
    // Where the script's own lines go (`print`, and verbs that report what they refused).
    std::ostream* out = nullptr;
    std::function<bool()> isLaunched;
    std::function<void(int64_t frames)> runFrames;
    // The real seconds one frame lasts (the fixed step).
    double frameSeconds = 1.0 / 60.0;
    // Raised as every launch (and relaunch) begins, before the launch scene loads: commands reset what
    // they count "since launch" and apply what was asked "before launch".
    engine::Event<> onLaunch;

private:
    template <typename Function>
    struct Command {
        std::string usage;
        Function run;
    };
    std::map<std::string, Command<Verb>, std::less<>> m_Verbs;
    std::map<std::string, Command<Query>, std::less<>> m_Queries;
};

// --- Bounds ---
// A count beyond these is a typo, not a test: refused with the bound, never run or converted blind.
// The frames one line may run: about 46 hours of game time at 60 frames a second.
inline constexpr int64_t c_MaxFramesPerLine = 10'000'000;
// An index or a number of things.
inline constexpr int64_t c_LargestCount = 2'147'483'647;
// How far one line may move the local clock, either way: a hundred years.
inline constexpr double c_LongestClockMoveSeconds = 100 * 365.25 * 24 * 3600;

// --- Reading words ---
double ReadNumber(const std::string& text, const char* what);
// A whole number from 0 to `largest`.
int64_t ReadCount(const std::string& text, const char* what, int64_t largest = c_LargestCount);
// Seconds from -c_LongestClockMoveSeconds (0 unless `canBeNegative`) to c_LongestClockMoveSeconds.
double ReadClockSeconds(const std::string& text, const char* what, bool canBeNegative);
// Seconds from 0 to what c_MaxFramesPerLine frames of `frameSeconds` last.
double ReadFrameSeconds(const std::string& text, const char* what, double frameSeconds);
// A whole number that fits 32 bits, either sign.
int32_t ReadInt(const std::string& text, const char* what);
// Throws "usage: ..." unless the line has exactly `count` words after its verb or query.
void NeedArguments(const ScriptCommands::Arguments& words, size_t count, const char* usage);
// Splits a line into words; double quotes keep spaces inside one word ("STATE : M1").
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace app
