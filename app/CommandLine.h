// What `cinema` was asked to do: the options every mode shares and the subcommand with its own
// arguments. A bad command line is a UsageError with a one-line reason; main prints it and exits 2.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The game ran, but its last changes could not be written to the save (the quit's commit failed).
inline constexpr int c_ExitSaveFailed = 3;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    std::optional<std::string> saveDir;     // --save DIR
    std::optional<std::string> dataDir;     // --data DIR
    int64_t frames = -1;                    // --frames N: the window loop runs N frames, then quits
    std::optional<std::string> language;    // --lang CODE: play as on a device set to that language
    std::optional<std::string> screenshot;  // --screenshot FILE.png: the last frame drawn, as a PNG
    bool isHelp = false;                    // --help (-h): the usage on standard output, nothing else
    bool isVersion = false;                 // --version: the game's version, nothing else
                                            // empty: the window; "script", "sim", "save", "format", "curve"
    std::optional<std::string> audioOut;    // --audio-out FILE.wav: what the game played, mixed, as a WAV
    std::optional<bool> sound;              // --sound on|off: sets the stored sound option
    std::optional<bool> music;              // --music on|off: sets the stored music option
    std::string command;                    // empty: the window; "script", "sim", "save", "format", "curve"
    std::vector<std::string> arguments;     // after the command

    static CommandLine Parse(int argc, const char* const* argv);
    static const char* Usage();
};

// A command-line count: digits only, 0 or more, fitting `Whole`; nothing otherwise.
template <class Whole>
std::optional<Whole> ParseWholeNumber(std::string_view text) {
    Whole value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace app
