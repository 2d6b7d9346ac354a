// How a command of `cinema` says what it reads from the command line, one line per option, on CLI11.
// A tool declares its options beside the struct that holds them (SimulatorOptions::Declare), and
// CommandLine puts the commands together and reads the line once. So every command has --help, a
// repeated option is refused everywhere, and every value goes through one of the word readers below,
// so that a bad word gets the same kind of reason wherever it is typed:
//   --seed needs a whole number from 0 to 4294967295, not '-1'
//   sim needs --minutes M
//   --sound goes with the window or script, not sim
// Options of the line's root (--save, --data...) may also follow the command they go with.
#pragma once

#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace app {

// A command line that cannot be run: the one-line reason, and the usage of the command it was for.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& reason, std::string usage = {})
        : std::runtime_error(reason), m_Usage(std::move(usage)) {}
    const std::string& Usage() const { return m_Usage; }

private:
    std::string m_Usage;
};

// --- Word readers ---
// A reader turns one word of the line into a value, or throws BadWord with what was wanted, worded
// to follow the option's name: "needs a folder, not an empty path".

class BadWord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
using WordReader = std::function<T(const std::string& word)>;

// "needs WANTED, not 'WORD'" (an empty word reads "not an empty word").
[[noreturn]] void RefuseWord(std::string_view wanted, const std::string& word);

// Digits only (no sign, no spaces, no other base: "010" is ten), `least` or more, fitting `Whole`.
template <class Whole>
WordReader<Whole> WholeNumber(std::string wanted, Whole least = 0) {
    return [wanted = std::move(wanted), least](const std::string& word) {
        Whole value = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        const bool isDigits = !word.empty() && word.front() != '-' && word.front() != '+';
        if (!isDigits || error != std::errc() || stop != end || value < least) RefuseWord(wanted, word);
        return value;
    };
}

// A path: any word but the empty one, which the file system would read as the current folder.
WordReader<std::string> Path(std::string wanted);

// One of the words, as typed, for the value paired with it.
template <class T>
WordReader<T> Choice(std::vector<std::pair<std::string, T>> choices);
// One of the words, for itself.
WordReader<std::string> OneOf(std::vector<std::string> words);

// "a, b or c": the alternatives as a reason lists them.
std::string ListOfAlternatives(const std::vector<std::string>& words, std::string_view last = " or ");
// "a|b|c": the alternatives as a usage shows them.
std::string Alternatives(const std::vector<std::string>& words);

// --- Commands ---

class CommandOptions {
public:
    // The line's root: what `cinema` reads before any command, and with no command at all (the window).
    CommandOptions(std::string program, std::string help);
    ~CommandOptions();
    CommandOptions(const CommandOptions&) = delete;
    CommandOptions& operator=(const CommandOptions&) = delete;

    // A command under this one ("sim", or "check" under "save"): its own options and --help.
    CommandOptions& Command(const std::string& name, std::string help);

    // --name VALUE, at most once, read by `read` into `target`. `valueName` stands for the value in the
    // usage ("DIR", "on|off").
    template <class T, class V>
    CommandOptions& Option(std::string name, std::string valueName, std::string help, T& target, WordReader<V> read) {
        return AddValue(std::move(name), std::move(valueName), std::move(help), false,
                        [&target, read = std::move(read)](const std::string& word) { target = read(word); });
    }
    // --name alone, at most once.
    CommandOptions& Flag(std::string name, std::string help, bool& target);
    // A word in its place after the command (FILE, N).
    template <class T, class V>
    CommandOptions& Argument(std::string valueName, std::string help, T& target, WordReader<V> read) {
        return AddValue("", std::move(valueName), std::move(help), true,
                        [&target, read = std::move(read)](const std::string& word) { target = read(word); });
    }
    // Every word after the command, whatever it looks like: to `format`, "-.5" is a number, not an option.
    CommandOptions& Rest(std::string valueName, std::string help, std::vector<std::string>& words);

    // What the option or argument declared last must be: given ("sim needs --minutes M"), or only with
    // the commands named ("" is the window: the line with no command).
    CommandOptions& Required();
    CommandOptions& GoesWith(std::vector<std::string> commands);
    // A rule between options, checked once the whole line is read, when this command was chosen.
    // It throws UsageError.
    CommandOptions& Check(std::function<void()> rule);

    struct Parsed {
        std::string command;               // the command's words ("save restore"); empty for the window
        std::optional<std::string> reply;  // --help or --version: the text to print, and nothing to run
    };
    // The root only. Throws UsageError.
    Parsed Parse(int argc, const char* const* argv, const std::string& version);

    // "usage: ..." lines: this command's forms, each with the root's options that go with it.
    std::string Usage() const;
    // The usage, what the command does and every option it reads, for --help.
    std::string Help() const;

private:
    struct Slot {
        std::string name;       // "--minutes"; empty for an argument
        std::string valueName;  // "M"; empty for a flag
        std::string help;
        bool isArgument = false;
        bool isRequired = false;
        std::optional<std::vector<std::string>> goesWith;
        std::function<void(const std::string&)> read;  // a value's
        bool* flag = nullptr;                          // a flag's
        CLI::Option* option = nullptr;
    };

    CommandOptions(CLI::App& app, CommandOptions& parent, std::string name, std::string help);
    CommandOptions& AddValue(std::string name, std::string valueName, std::string help, bool isArgument,
                             std::function<void(const std::string&)> read);

    const CommandOptions& Root() const;
    CommandOptions& Chosen();
    std::string Path() const;
    std::vector<std::string> Form() const;
    std::string SlotText(const Slot& slot) const;
    std::vector<const CommandOptions*> Leaves() const;
    void RefuseExtraWords() const;
    void ReadSlots(const std::string& chosen);
    UsageError WithUsage(const std::string& reason) const;

    std::unique_ptr<CLI::App> m_OwnedApp;  // the root's
    CLI::App* m_App;
    CommandOptions* m_Parent = nullptr;
    std::string m_Name;
    std::string m_Help;
    std::vector<Slot> m_Slots;
    std::vector<std::unique_ptr<CommandOptions>> m_Commands;
    std::vector<std::function<void()>> m_Checks;
    std::vector<std::string>* m_Rest = nullptr;
    std::string m_RestName;
    std::string m_RestHelp;
};

template <class T>
WordReader<T> Choice(std::vector<std::pair<std::string, T>> choices) {
    std::vector<std::string> words;
    for (const auto& [word, value] : choices) words.push_back(word);
    return [choices = std::move(choices), wanted = ListOfAlternatives(words)](const std::string& word) {
        for (const auto& [choice, value] : choices) {
            if (word == choice) return value;
        }
        RefuseWord(wanted, word);
    };
}

}  // namespace app
