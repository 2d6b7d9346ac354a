// `cinema`: the game in a window, or one of the headless tools (`cinema --help`, app/CommandLine.cpp).
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/CurveTool.h"
#include "app/ExitCodes.h"
#include "app/FormatTool.h"
#include "app/GameBoot.h"
#include "app/SaveTool.h"
#include "app/Screenshot.h"
#include "app/TemporarySaveDir.h"
#include "app/script/ScenarioRunner.h"
#include "app/sim/BalanceReport.h"
#include "app/sim/Simulator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DeviceMemory.h"
#include "engine/platform/SystemLocale.h"
#include "engine/platform/WindowLoop.h"
#include "engine/store/Store.h"
#include "engine/ui/DebugConsole.h"
#include "game/core/SaveManager.h"

namespace {

// --sound and --music set the stored options, as the settings' toggles do, so they last.
void StoreSoundOptions(const app::CommandLine& line) {
    // Needs an installed store, so callers build the GameBoot or the ScenarioRunner first. An
    // option that was not given leaves its stored value alone.
    engine::Store& store = engine::Store::Get();
    if (line.sound) store.SetInt(game::SaveManager::c_SoundKey, *line.sound ? 1 : 0);
    if (line.music) store.SetInt(game::SaveManager::c_MusicKey, *line.music ? 1 : 0);
    if (line.sound || line.music) store.Flush();
}

// --ram simulates a device with that much memory, whose graphics memory nobody knows.
void SimulateDevice(const app::CommandLine& line) {
    if (line.ramMB) engine::DeviceInfo::SetMemory(*line.ramMB, 0);
}

int RunScript(const app::CommandLine& line, const std::filesystem::path& dataDir) {
    // A script never touches a player's save unless it is given one.
    std::optional<app::TemporarySaveDir> temporary;
    // The optional is declared ahead of the runner, so the folder's owner outlives the runner that
    // plays on it.
    if (!line.saveDir) temporary.emplace("cinema-script");
    const std::filesystem::path saveDir = line.saveDir ? *line.saveDir : temporary->Path();

    const std::string& file = line.scriptFile;
    std::ifstream input;
    if (file != "-") {
        // A folder opens like a file and reads as an empty script: it would pass for one that ran.
        std::error_code ignored;
        // On an error, such as a missing file, this is false and the open below reports the script
        // as unreadable.
        if (std::filesystem::is_directory(file, ignored)) {
            std::cerr << "cinema: the script " << file << " is a folder, not a file\n";
            return app::c_ExitData;
        }
        input.open(file);
        if (!input) {
            std::cerr << "cinema: cannot read the script " << file << '\n';
            return app::c_ExitData;
        }
    }
    // Without --lang a script runs on a device of no known language (English), whatever the machine's.
    if (line.language) engine::DeviceInfo::SetLocale(*line.language);
    // Language and memory are set before the runner is built, so its start already sees the
    // simulated device.
    SimulateDevice(line);
    std::optional<std::filesystem::path> audioOut;
    if (line.audioOut) audioOut = *line.audioOut;
    app::ScenarioRunner runner({dataDir, saveDir}, std::cout, audioOut);
    StoreSoundOptions(line);
    // For "-" the file stream was never opened and the runner reads standard input instead.
    return runner.Run(file == "-" ? std::cin : input);
}

// `sim --report`: every strategy with the offers taken, then ignored, each on a fresh save.
int RunBalanceReport(app::SimulatorOptions options, const std::filesystem::path& dataDir) {
    // The options came in by value, so changing strategy and offers per run leaves the command
    // line alone. Seed, minutes and prestige stay the same for every run, which keeps the runs
    // comparable and lets one heading state them.
    std::vector<app::SimulationSummary> runs;
    for (const std::string& strategy : app::BalanceReport::Strategies()) {
        for (const bool accepts : {true, false}) {
            options.strategy = strategy;
            options.acceptsBonuses = accepts;
            std::cerr << "sim --report: " << strategy << ", offers " << (accepts ? "taken" : "ignored") << '\n';
            // Made inside the loop so that no run continues another's save; it outlives the
            // Simulator, a temporary of the statement below.
            const app::TemporarySaveDir temporary("cinema-sim");
            // The run's own progress is collected here and dropped; only its summary is kept.
            std::ostringstream progress;
            runs.push_back(app::Simulator(options, dataDir, temporary.Path(), progress).Run());
        }
    }
    std::cout << "Balance report: seed " << options.seed << ", " << options.minutes << " minutes of play each"
              << (options.prestige ? ", prestige on" : ", prestige off") << '\n';
    app::BalanceReport(std::move(runs)).Write(std::cout);
    return 0;
}

int RunSimulator(const app::CommandLine& line, const std::filesystem::path& dataDir) {
    if (line.sim.report) {
        // Thrown after parsing, but main still answers it with the usage and c_ExitUsage. The data
        // folder has been looked up by then, so a missing one is reported first.
        if (line.saveDir) throw app::UsageError("--report plays on fresh saves: no --save");
        return RunBalanceReport(line.sim, dataDir);
    }
    // Without --save the run starts from a fresh save and leaves nothing behind.
    std::optional<app::TemporarySaveDir> temporary;
    if (!line.saveDir) temporary.emplace("cinema-sim");
    const std::filesystem::path saveDir = line.saveDir ? *line.saveDir : temporary->Path();
    // Progress goes to standard error and the summary to standard output, so the result can be
    // redirected alone.
    app::Simulator simulator(line.sim, dataDir, saveDir, std::cerr);
    simulator.Run().Write(std::cout);
    // The summary is already printed, so a failed save changes the exit code without costing the
    // run's numbers.
    if (const std::optional<std::string>& failure = simulator.GetSaveFailure()) {
        std::cerr << "cinema: " << *failure << '\n';
        return app::c_ExitSaveFailed;
    }
    return app::c_ExitOk;
}

// The order matters: device facts first, then the boot that opens the store, then the stored
// options, the first scene and the loop. Afterwards the save is committed before the screenshot
// and sound file are dealt with, so a failed save decides the exit code over either of them.
int RunWindow(const app::CommandLine& line, const std::filesystem::path& dataDir) {
    const std::filesystem::path saveDir = line.saveDir ? *line.saveDir : app::GameBoot::DefaultSaveDir();
    engine::DeviceInfo::SetLocale(line.language ? *line.language : engine::platform::ReadSystemLocale());
    engine::DeviceInfo::SetMemory(engine::platform::ReadSystemMemoryMB(), engine::platform::ReadGraphicsMemoryMB());
    // Comes after the machine's real memory is set so that --ram wins: 2048 gives 2048 MB and a
    // graphics memory of 0.
    SimulateDevice(line);
    engine::DebugConsole::SetAllowed(engine::BuildInfo::c_IsDebugBuild || line.debug);
    // A local, so every return below also runs its destructor, which closes the save and takes
    // back what the boot installed.
    app::GameBoot boot({dataDir, saveDir});
    StoreSoundOptions(line);
    engine::platform::WindowOptions options;
    options.maxFrames = line.frames;
    options.isOffscreen = line.screenshot.has_value();
    // With --audio-out the frames are heard by a recording that keeps its mix, not the speakers.
    engine::RecordingAudioDevice* recording = nullptr;
    if (line.audioOut) {
        auto capturing = std::make_unique<engine::RecordingAudioDevice>(true);
        // Ownership moves to AudioDevice on the next line; this plain pointer is valid only until
        // another device is installed.
        recording = capturing.get();
        engine::AudioDevice::Install(std::move(capturing));
        options.isAudioOpened = false;
    }
    // Called without --screenshot too, then with an empty path. The result is read through the
    // pointer only after the loop has drawn the frames.
    const app::ScreenshotWritten written = app::DrawSceneInWindow(options, dataDir, line.screenshot.value_or(""));
    engine::SceneManager::LoadScene(0);
    const int exitCode = engine::platform::RunWindowLoop(options);
    if (const std::optional<std::string> failure = boot.SaveAtQuit()) {
        std::cerr << "cinema: " << *failure << '\n';
        return app::c_ExitSaveFailed;
    }
    // A loop that ended with its own error code keeps it; the missing picture is reported only
    // after a run that ended with 0.
    if (exitCode == 0 && line.screenshot && !*written) {
        std::cerr << "cinema: the screenshot " << *line.screenshot << " was not written\n";
        return app::c_ExitData;
    }
    if (recording) {
        // The capture must be written before the next line removes the device that `recording`
        // points to.
        const bool isWritten = recording->WriteCapture(*line.audioOut);
        engine::AudioDevice::Install(nullptr);
        if (!isWritten) {
            std::cerr << "cinema: cannot write the sound file " << *line.audioOut << '\n';
            return app::c_ExitData;
        }
    }
    return exitCode;
}

// The modes that return inside the switch need no data folder, so they work even where
// DefaultDataDir would throw.
int Run(const app::CommandLine& line) {
    using Mode = app::CommandLine::Mode;
    switch (line.mode) {
        case Mode::Format:
            return app::RunFormatTool(line.formatNumber, std::cout, std::cerr);
        case Mode::Curve:
            return app::RunCurveTool(line.curve, std::cout, std::cerr);
        case Mode::SaveCheck:
            return app::RunSaveCheck(line.saveDir.value_or(app::GameBoot::DefaultSaveDir()), std::cout, std::cerr);
        case Mode::SaveRestore:
            return app::RunSaveRestore(line.saveDir.value_or(app::GameBoot::DefaultSaveDir()), line.backupNumber,
                                       std::cout, std::cerr);
        case Mode::Script:
        case Mode::Sim:
        case Mode::Window:
            // There is no default case: a mode added to the enum but not handled here would end in
            // RunWindow.
            break;
    }
    const std::filesystem::path dataDir = line.dataDir ? *line.dataDir : app::GameBoot::DefaultDataDir();
    if (line.mode == Mode::Script) return RunScript(line, dataDir);
    if (line.mode == Mode::Sim) return RunSimulator(line, dataDir);
    return RunWindow(line, dataDir);
}

}  // namespace

int main(int argc, char** argv) {
    // Catching everything derived from std::exception here makes sure the stack is unwound, so the
    // boot and the temporary save folders are destroyed before the exit code is returned.
    try {
        const app::CommandLine line = app::CommandLine::Parse(argc, argv);
        // Parsing alone has produced the whole answer, so no data or save is touched.
        if (line.reply) {
            std::cout << *line.reply << '\n';
            return app::c_ExitOk;
        }
        return Run(line);
    } catch (const app::UsageError& error) {
        // Handled apart from other exceptions because the command's usage is printed as well.
        std::cerr << "cinema: " << error.what() << '\n' << error.Usage() << '\n';
        return app::c_ExitUsage;
    } catch (const std::exception& error) {
        // Bad data or an unusable save folder: one line that names the file.
        std::cerr << "cinema: " << error.what() << '\n';
        return app::c_ExitData;
    }
}
