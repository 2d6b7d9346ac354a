// What `cinema` was asked to do: the mode (the window or one of the headless tools) and everything the
// line said for it, read once by CommandOptions. A bad line is a UsageError with a one-line reason and
// the usage of the command it was for; main prints both and exits c_ExitUsage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandOptions.h"
#include "app/CurveTool.h"
#include "app/sim/SimulatorOptions.h"

namespace app {

struct CommandLine {
    enum class Mode { Window, Script, Sim, Format, Curve, SaveCheck, SaveRestore };
    Mode mode = Mode::Window;

    // Every mode that reads them, before or after its command.
    std::optional<std::filesystem::path> saveDir;  // --save DIR
    std::optional<std::filesystem::path> dataDir;  // --data DIR
    // The window and `script`.
    std::optional<std::string> language;  // --lang CODE: play as on a device set to that language
    std::optional<std::string> audioOut;  // --audio-out FILE.wav: what the game played, mixed, as a WAV
    std::optional<bool> sound;            // --sound on|off: sets the stored sound option
    std::optional<bool> music;            // --music on|off: sets the stored music option
    std::optional<int> ramMB;             // --ram MB: plays as on a device with that much memory
    // The window only.
    int64_t frames = -1;                    // --frames N: the window loop runs N frames, then quits
    std::optional<std::string> screenshot;  // --screenshot FILE.png: the last frame drawn, as a PNG
    bool debug = false;                     // --debug: the debug console may open, as in a debug build

    std::string scriptFile;    // script FILE|-
    SimulatorOptions sim;      // sim ...
    std::string formatNumber;  // format X, as typed
    CurveToolOptions curve;    // curve FILE ...
    int backupNumber = 0;      // save restore N: 1 is the newest backup

    // --help or --version: the text to print on standard output, and nothing else to do.
    std::optional<std::string> reply;

    // Throws UsageError.
    static CommandLine Parse(int argc, const char* const* argv);
    // "cinema 0.1.0", and the commit the build was made from when it was made from git.
    static std::string VersionText();
};

}  // namespace app
