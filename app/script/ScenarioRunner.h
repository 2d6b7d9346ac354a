// The scenario runner behind `cinema script FILE`: a headless game driven line by line with a fixed
// frame step of 1/60 s, for tests, bug reports and QA. Each line is a verb and its arguments (any
// argument may be double-quoted); `#` starts a comment line.
//
// A failed `expect` prints "line N: expected ... got ..." and ends with 1; a line that cannot be run
// ends with 2 naming it. The runner's own verbs (launch, frames, time...) are here; each subsystem
// adds its own through ScriptCommands.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/script/ScriptCommands.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

// Every subsystem's commands; each is defined in its own ...ScriptCommands.cpp.
void RegisterCoreCommands(ScriptCommands& commands);
void RegisterAgentCommands(ScriptCommands& commands);
void RegisterFormatCommands(ScriptCommands& commands);
void RegisterCurrencyCommands(ScriptCommands& commands);
void RegisterRenderCommands(ScriptCommands& commands);
void RegisterZoneCommands(ScriptCommands& commands);
void RegisterSoundCommands(ScriptCommands& commands);

class ScenarioRunner {
public:
    // The date the local clock shows when a script starts. It runs with the frames; `clock set`,
    // `clock advance` and `background` move it further.
    static constexpr const char* c_StartDate = "2026-01-01 10:00:00";

    // The runner records what the game plays on a device of its own; with `audioOut` it also keeps
    // the mix and writes it there as a WAV file once the script has run.
    ScenarioRunner(BootSettings settings, std::ostream& out, std::optional<std::filesystem::path> audioOut = {});
    ~ScenarioRunner();

    // Runs every line; returns the exit code (0 all well, 1 an expectation failed, 2 a bad line or
    // a sound file that could not be written).
    int Run(std::istream& script);

private:
    using Arguments = ScriptCommands::Arguments;

    void RegisterRunnerCommands();
    void RunLine(const Arguments& words);
    std::string Ask(const Arguments& query);

    void Launch();
    void RunFrame();
    void GoToBackground();
    void ComeBack();
    void Expect(const Arguments& words);

    std::ostream& m_Out;
    std::optional<std::filesystem::path> m_AudioOut;
    std::unique_ptr<GameBoot> m_Boot;
    std::shared_ptr<engine::ManualLocalClock> m_Clock;
    engine::FixedStepDriver m_Driver;
    ScriptCommands m_Commands;

    // Since the last launch.
    std::optional<engine::LogCapture> m_Log;
    double m_LaunchTime = 0.0;
    bool m_IsLaunched = false;
};

}  // namespace app
