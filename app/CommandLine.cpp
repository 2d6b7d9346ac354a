/*
 * Turns the program's command line into a filled CommandLine value. Parse first declares every
 * option and command, tying each to the field it fills, then has CommandOptions read the line
 * once, which writes those fields and runs the rules between them. The command words that come
 * back are looked up in kModes to pick the mode. A new command therefore needs both a declaration
 * in Parse and a row in kModes with the same words.
 */
#include "app/CommandLine.h"

#include <utility>
#include <vector>

#include "engine/core/DeviceInfo.h"
#include "game/core/GameVersion.h"

namespace app {

namespace {

using Mode = CommandLine::Mode;

// The commands' words, as Parse declares them, for the mode each runs.
const std::pair<const char*, Mode> kModes[] = {
    {"", Mode::Window},
    {"script", Mode::Script},
    {"sim", Mode::Sim},
    {"format", Mode::Format},
    {"curve", Mode::Curve},
    {"save check", Mode::SaveCheck},
    {"save restore", Mode::SaveRestore},
};

// Compares the full command path, so "save check" matches as one string and the empty string gives
// the window. A lone "save" doesn't get here, because CommandOptions::Parse refuses a command that
// still needs a subcommand.
Mode ModeOf(const std::string& command) {
    for (const auto& [words, mode] : kModes) {
        if (command == words) return mode;
    }
    throw UsageError("unknown command " + command);
}

WordReader<std::string> LanguageCode() {
    return [](const std::string& word) {
        // RefuseWord always throws, so the return below is reached only by an accepted tag, which
        // is kept as typed.
        if (!engine::DeviceInfo::IsLocaleTag(word)) RefuseWord("a language code such as FR or ZH-TW", word);
        return word;
    };
}

}  // namespace

// The declarations hold references to `line` and to locals such as `formatWords`, so all of these
// must stay alive and in place until cinema.Parse has run.
CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine line;
    CommandOptions cinema("cinema", "the cinema game in a window, or one of its headless tools");
    const std::vector<std::string> playing = {"", "script"};
    const WordReader<bool> onOff = Choice<bool>({{"on", true}, {"off", false}});
    cinema
        .Option("--save", "DIR", "the save folder (the player's own unless told; script and sim use a fresh one)",
                line.saveDir, Path("a folder"))
        .GoesWith({"", "script", "sim", "save check", "save restore"});
    cinema
        .Option("--data", "DIR", "the game's data folder (the one installed with the game unless told)", line.dataDir,
                Path("a folder"))
        .GoesWith({"", "script", "sim"});
    cinema.Option("--lang", "CODE", "plays as on a device set to that language", line.language, LanguageCode())
        .GoesWith(playing);
    cinema.Option("--sound", "on|off", "sets the stored sound option", line.sound, onOff).GoesWith(playing);
    cinema.Option("--music", "on|off", "sets the stored music option", line.music, onOff).GoesWith(playing);
    cinema
        .Option("--audio-out", "FILE.wav", "writes what the game played, mixed, instead of playing it", line.audioOut,
                Path("a file"))
        .GoesWith(playing);
    cinema
        .Option("--ram", "MB", "plays as on a device with that much memory, which picks the quality profile",
                line.ramMB, WholeNumber<int>("a memory size in MB of 1 or more", 1))
        .GoesWith(playing);
    cinema
        .Option("--frames", "N", "runs N frames of the window, then quits", line.frames,
                WholeNumber<int64_t>("a whole number of 0 or more"))
        .GoesWith({""});
    cinema
        .Option("--screenshot", "FILE.png", "draws offscreen and writes the last frame as a PNG", line.screenshot,
                Path("a file"))
        .GoesWith({""});
    cinema
        .Flag("--debug", "lets the debug console open (F1, or a tap in the top-left corner), as a debug build does",
              line.debug)
        .GoesWith({""});
    // Rules run after all values are stored, so the two options may come in either order. `frames`
    // starts at -1, so --screenshot alone is refused, and so is --frames 0 with it, though
    // --frames 0 is accepted by itself.
    cinema.Check([&line] {
        if (line.screenshot && line.frames < 1) throw UsageError("--screenshot needs --frames N of 1 or more");
    });

    cinema.Command("script", "runs a scenario line by line on a headless game (a line 'help' lists what it may say)")
        .Argument("FILE|-", "the scenario file, or - for standard input", line.scriptFile, Path("a script FILE or -"))
        .Required();
    line.sim.Declare(cinema.Command(
        "sim", "plays the real game headless for M minutes of play, as fast as it can, and prints a summary"));
    std::vector<std::string> formatWords;
    cinema.Command("format", "prints an amount as the game shows it")
        .Rest("X", "the amount, such as 1234567, -5 or 1.5e12", formatWords)
        .Check([&line, &formatWords] {
            // "format" gives no words and "format 12 34" gives two; both are refused. The single
            // word stays text here and isn't checked as a number.
            if (formatWords.size() != 1) throw UsageError("format needs exactly one number X");
            line.formatNumber = formatWords.front();
        });
    line.curve.Declare(cinema.Command("curve", "prints a growth curve record level by level"));
    CommandOptions& save = cinema.Command("save", "support's view of a save folder");
    save.Command("check", "shows the save's state, balance and backups, and changes nothing");
    save.Command("restore", "puts backup N back, keeping the save it replaces beside it")
        .Argument("N", "the backup to put back: 1 is the newest", line.backupNumber,
                  WholeNumber<int>("a backup number N of 1 or more", 1))
        .Required();

    const CommandOptions::Parsed parsed = cinema.Parse(argc, argv, VersionText());
    line.reply = parsed.reply;
    // With a reply the command comes back empty, even for "sim --help", and `mode` stays Window,
    // so a caller has to look at `reply` before `mode`.
    if (!line.reply) line.mode = ModeOf(parsed.command);
    return line;
}

std::string CommandLine::VersionText() {
    std::string text = "cinema " + std::string(game::c_GameVersion);
    if (!game::c_GameCommit.empty()) text += " (commit " + std::string(game::c_GameCommit) + ")";
    return text;
}

}  // namespace app
