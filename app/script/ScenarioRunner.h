// The scenario runner behind `cinema script FILE`: a headless game driven line by line with a fixed
// frame step of 1/60 s, for tests, bug reports and QA. Each line is a verb and its arguments (any
// argument may be double-quoted); `#` starts a comment line.
//
// A failed `expect` prints "line N: expected ... got ..." and ends with 1; a line that cannot be run
// ends with 2 naming it; when the save cannot be written as the script ends, "end: ..." and 3. The runner's own verbs
// (launch, frames, time...) are here; each subsystem adds its own through ScriptCommands.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/script/ScriptCommands.h"
#include "engine/core/Log.h"

namespace app {

// Every subsystem's commands; each is defined in its own ...ScriptCommands.cpp.
void RegisterCoreCommands(ScriptCommands& commands);
void RegisterAgentCommands(ScriptCommands& commands);
void RegisterFormatCommands(ScriptCommands& commands);
void RegisterCurrencyCommands(ScriptCommands& commands);
void RegisterRenderCommands(ScriptCommands& commands);
void RegisterZoneCommands(ScriptCommands& commands);
void RegisterInterfaceCommands(ScriptCommands& commands);
void RegisterOfflineCommands(ScriptCommands& commands);
void RegisterVenueCommands(ScriptCommands& commands);
void RegisterRoomCommands(ScriptCommands& commands);
void RegisterSoundCommands(ScriptCommands& commands);
void RegisterBonusCommands(ScriptCommands& commands);
void RegisterPrestigeCommands(ScriptCommands& commands);
void RegisterMissionCommands(ScriptCommands& commands);
void RegisterTutorialCommands(ScriptCommands& commands);
void RegisterDebugCommands(ScriptCommands& commands);

class ScenarioRunner {
public:
    // The date the local clock shows when a script starts. It runs with the frames; `clock set`,
    // `clock advance` and `background` move it further.
    static constexpr const char* c_StartDate = HeadlessGame::c_StartDate;

    // The runner records what the game plays on a device of its own; with `audioOut` it also keeps
    // the mix and writes it there as a WAV file once the script has run.
    ScenarioRunner(BootSettings settings, std::ostream& out, std::optional<std::filesystem::path> audioOut = {});
    ~ScenarioRunner();

    // Runs every line, then quits the game and commits the save; returns the exit code (0 all well,
    // 1 an expectation failed, 2 a bad line, a script that could not be read to its end or a sound
    // file that could not be written, 3 the save could not be written at the end).
    int Run(std::istream& script);
    const ScriptCommands& GetCommands() const { return m_Commands; }

private:
    using Arguments = ScriptCommands::Arguments;

    int RunLines(std::istream& script);
    int Quit();
    void RegisterRunnerCommands();
    void RunLine(const Arguments& words);
    std::string Ask(const Arguments& query);

    void Launch();
    void Expect(const Arguments& words);

    std::ostream& m_Out;
    // Since the save was last opened: the runner's start, then each relaunch. Before the game, which
    // opens the save as it is made.
    std::optional<engine::LogCapture> m_Log;
    HeadlessGame m_Game;
    std::optional<std::filesystem::path> m_AudioOut;
    ScriptCommands m_Commands;
    // What the runner changes for its scripts and puts back when it ends: a script may always open
    // the debug console and simulate a device.
    bool m_WasConsoleAllowed = false;
    int m_SystemMemoryMB = 0;
    int m_GraphicsMemoryMB = 0;
};

}  // namespace app
