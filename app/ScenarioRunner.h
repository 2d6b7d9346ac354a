// The scenario runner behind `cinema script FILE`: a headless game driven line by line with a fixed
// frame step of 1/60 s, for tests, bug reports and QA. Each line is a verb and its arguments (any
// argument may be double-quoted); `#` starts a comment line.
//
// A failed `expect` prints "line N: expected ... got ..." and ends with 1; a line that cannot be run
// ends with 2 naming it. Adding a verb or a query is one entry in the tables of ScenarioRunner.cpp.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"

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

class ScenarioRunner {
public:
    // The date the local clock shows when a script starts. It runs with the frames; `clock set`,
    // `clock advance` and `background` move it further.
    static constexpr const char* c_StartDate = "2026-01-01 10:00:00";

    ScenarioRunner(BootSettings settings, std::ostream& out);
    ~ScenarioRunner();

    // Runs every line; returns the exit code (0 all well, 1 an expectation failed, 2 a bad line).
    int Run(std::istream& script);

private:
    using Arguments = std::vector<std::string>;
    using Verb = std::function<void(const Arguments&)>;
    // A query answers with text; numbers are compared as numbers when both sides read as one.
    using Query = std::function<std::string(const Arguments&)>;

    void RegisterVerbs();
    void RegisterQueries();
    void RunLine(const Arguments& words);
    std::string Ask(const Arguments& query);

    void Launch();
    void RunFrame();
    void GoToBackground();
    void ComeBack();
    void Expect(const Arguments& words);

    BootSettings m_Settings;
    std::ostream& m_Out;
    std::unique_ptr<GameBoot> m_Boot;
    std::shared_ptr<engine::ManualLocalClock> m_Clock;
    engine::FixedStepDriver m_Driver;
    std::map<std::string, Verb, std::less<>> m_Verbs;
    std::map<std::string, Query, std::less<>> m_Queries;

    // Since the last launch.
    std::vector<std::string> m_LogLines;
    int m_LogSink = 0;
    double m_LaunchTime = 0.0;
    bool m_IsLaunched = false;
};

// Splits a line into words; double quotes keep spaces inside one word ("STATE : M1").
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace app
