#include "app/CommandLine.h"

#include "engine/core/DeviceInfo.h"

namespace app {

namespace {

std::string TakeValue(int& index, int argc, const char* const* argv, std::string_view option) {
    if (index + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
    return argv[++index];
}

// An empty folder name would quietly mean the current folder.
std::string TakeFolder(int& index, int argc, const char* const* argv, std::string_view option) {
    std::string folder = TakeValue(index, argc, argv, option);
    if (folder.empty()) throw UsageError(std::string(option) + " needs a folder, not an empty path");
    return folder;
}

int64_t ParseCount(const std::string& text, std::string_view option) {
    if (const std::optional<int64_t> value = ParseWholeNumber<int64_t>(text)) return *value;
    throw UsageError(std::string(option) + " needs a whole number of 0 or more, not '" + text + "'");
}

std::string ParseLanguage(const std::string& text, std::string_view option) {
    if (!engine::DeviceInfo::IsLocaleTag(text)) {
        throw UsageError(std::string(option) + " needs a language code such as FR or ZH-TW, not '" + text + "'");
    }
    return text;
}

bool ParseSwitch(const std::string& text, std::string_view option) {
    if (text == "on" || text == "off") return text == "on";
    throw UsageError(std::string(option) + " needs on or off, not '" + text + "'");
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: cinema [--save DIR] [--data DIR] [--lang CODE] [--sound on|off] [--music on|off]\n"
           "              [--frames N] [--screenshot FILE.png] [--audio-out FILE.wav]\n"
           "       cinema [--save DIR] [--data DIR] [--lang CODE] [--sound on|off] [--music on|off]\n"
           "              [--audio-out FILE.wav] script FILE|-\n"
           "       cinema [--data DIR] sim --minutes M [--seed S] [--strategy cheapest|none] [--bonuses "
           "accept|ignore]\n"
           "                           [--prestige] [--tutorial] [--save DIR] [--csv FILE]\n"
           "       cinema format X\n"
           "       cinema curve FILE [--from A] [--to B]\n"
           "       cinema save check [--save DIR]\n"
           "       cinema save restore N [--save DIR]\n"
           "       cinema --help | --version";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!line.command.empty()) {
            line.arguments.emplace_back(argument);
        } else if (argument == "--help" || argument == "-h") {
            // Whatever else the line says, the answer is the usage.
            line.isHelp = true;
            return line;
        } else if (argument == "--version") {
            line.isVersion = true;
            return line;
        } else if (argument == "--save") {
            line.saveDir = TakeFolder(i, argc, argv, argument);
        } else if (argument == "--data") {
            line.dataDir = TakeFolder(i, argc, argv, argument);
        } else if (argument == "--lang") {
            line.language = ParseLanguage(TakeValue(i, argc, argv, argument), argument);
        } else if (argument == "--frames") {
            line.frames = ParseCount(TakeValue(i, argc, argv, argument), argument);
        } else if (argument == "--screenshot") {
            line.screenshot = TakeValue(i, argc, argv, argument);
        } else if (argument == "--audio-out") {
            line.audioOut = TakeValue(i, argc, argv, argument);
        } else if (argument == "--sound") {
            line.sound = ParseSwitch(TakeValue(i, argc, argv, argument), argument);
        } else if (argument == "--music") {
            line.music = ParseSwitch(TakeValue(i, argc, argv, argument), argument);
        } else if (argument.starts_with("--")) {
            throw UsageError("unknown option " + std::string(argument));
        } else {
            line.command = argument;
        }
    }
    if (line.command == "script" && line.arguments.size() != 1) {
        throw UsageError("script needs exactly one FILE (or - for standard input)");
    }
    // X may be negative: after the command every word is an argument, so "-5" is no option.
    if (line.command == "format" && line.arguments.size() != 1) {
        throw UsageError("format needs exactly one number X");
    }
    if (line.screenshot && (!line.command.empty() || line.frames < 1)) {
        throw UsageError("--screenshot needs --frames N of 1 or more and no command");
    }
    if ((line.audioOut || line.sound || line.music) && !line.command.empty() && line.command != "script") {
        throw UsageError("--audio-out, --sound and --music go with the window or script, not " + line.command);
    }
    if (!line.command.empty() && line.command != "script" && line.command != "format" && line.command != "curve" &&
        line.command != "sim" && line.command != "save") {
        throw UsageError("unknown command " + line.command);
    }
    return line;
}

}  // namespace app
