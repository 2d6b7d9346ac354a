#include "app/CommandOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cassert>
#include <cctype>

namespace app {

namespace {

constexpr size_t kLineWidth = 100;
constexpr size_t kHelpColumn = 30;

std::string Quoted(const std::string& word) {
    return word.empty() ? "an empty word" : "'" + word + "'";
}

// The command's words as a reason names them: the line with no command is the window.
std::string CommandName(const std::string& path) {
    return path.empty() ? "the window" : path;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
    }
    return words;
}

// `text` then `words` joined by spaces, in lines of at most kLineWidth (a longer word stands alone);
// every line after the first starts at `indent`.
std::string Wrapped(std::string text, const std::vector<std::string>& words, size_t indent) {
    size_t lineStart = 0;
    for (const std::string& word : words) {
        // After the text's own spacing (an indent, a column) the word follows at once.
        const bool isSpaced = text.empty() || text.back() == ' ';
        if (!isSpaced && text.size() - lineStart + 1 + word.size() > kLineWidth) {
            text += '\n';
            lineStart = text.size();
            text += std::string(indent, ' ');
        } else if (!isSpaced) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

// "  LEFT    help", the help starting at kHelpColumn and wrapped there.
std::string HelpLine(const std::string& left, const std::string& help) {
    std::string line = "  " + left;
    line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    return Wrapped(line, Words(help), kHelpColumn) + '\n';
}

}  // namespace

// --- Word readers ---

void RefuseWord(std::string_view wanted, const std::string& word) {
    throw BadWord("needs " + std::string(wanted) + ", not " + Quoted(word));
}

WordReader<std::string> Path(std::string wanted) {
    return [wanted = std::move(wanted)](const std::string& word) {
        if (word.empty()) throw BadWord("needs " + wanted + ", not an empty path");
        return word;
    };
}

WordReader<std::string> OneOf(std::vector<std::string> words) {
    std::string wanted = ListOfAlternatives(words);
    return [words = std::move(words), wanted = std::move(wanted)](const std::string& word) {
        if (std::find(words.begin(), words.end(), word) == words.end()) RefuseWord(wanted, word);
        return word;
    };
}

std::string ListOfAlternatives(const std::vector<std::string>& words, std::string_view last) {
    std::string list;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) list += i + 1 == words.size() ? std::string(last) : ", ";
        list += words[i];
    }
    return list;
}

std::string Alternatives(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : "|") + word;
    return text;
}

// --- Declaring ---

CommandOptions::CommandOptions(std::string program, std::string help)
    : m_OwnedApp(std::make_unique<CLI::App>(help, program)),
      m_App(m_OwnedApp.get()),
      m_Name(std::move(program)),
      m_Help(std::move(help)) {
    m_App->set_help_flag("-h,--help", "shows this help");
    // Words nobody reads are refused with our own reasons once the line is read (RefuseExtraWords).
    m_App->allow_extras();
    m_App->require_subcommand(0, 1);
}

CommandOptions::CommandOptions(CLI::App& app, CommandOptions& parent, std::string name, std::string help)
    : m_App(&app), m_Parent(&parent), m_Name(std::move(name)), m_Help(std::move(help)) {
    // An option this command does not know is asked of the one above it, so the root's options may
    // follow a command: `cinema sim --minutes 5 --save DIR`.
    m_App->fallthrough();
    m_App->allow_extras();
    m_App->require_subcommand(0, 1);
}

CommandOptions::~CommandOptions() = default;

CommandOptions& CommandOptions::Command(const std::string& name, std::string help) {
    CLI::App* app = m_App->add_subcommand(name, help);
    m_Commands.push_back(std::unique_ptr<CommandOptions>(new CommandOptions(*app, *this, name, std::move(help))));
    return *m_Commands.back();
}

CommandOptions& CommandOptions::AddValue(std::string name, std::string valueName, std::string help, bool isArgument,
                                         std::function<void(const std::string&)> read) {
    // An argument's name inside CLI11 only tells the arguments apart; the usage shows `valueName`.
    const std::string cliName = isArgument ? "argument" + std::to_string(m_Slots.size()) : name;
    Slot slot;
    slot.name = std::move(name);
    slot.valueName = std::move(valueName);
    slot.help = std::move(help);
    slot.isArgument = isArgument;
    slot.read = std::move(read);
    // Every value is kept, so that a repeat is refused with its name (ReadSlots).
    slot.option =
        m_App->add_option(cliName)->type_name(slot.valueName)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    m_Slots.push_back(std::move(slot));
    return *this;
}

CommandOptions& CommandOptions::Flag(std::string name, std::string help, bool& target) {
    Slot slot;
    slot.name = std::move(name);
    slot.help = std::move(help);
    slot.flag = &target;
    slot.option = m_App->add_flag(slot.name)->disable_flag_override();
    m_Slots.push_back(std::move(slot));
    return *this;
}

CommandOptions& CommandOptions::Rest(std::string valueName, std::string help, std::vector<std::string>& words) {
    assert(m_Parent && "the window reads no loose words");
    // Every word from the first one that is no option of this command on is kept as typed.
    m_App->prefix_command();
    m_App->fallthrough(false);
    m_Rest = &words;
    m_RestName = std::move(valueName);
    m_RestHelp = std::move(help);
    return *this;
}

CommandOptions& CommandOptions::Required() {
    assert(!m_Slots.empty());
    m_Slots.back().isRequired = true;
    return *this;
}

CommandOptions& CommandOptions::GoesWith(std::vector<std::string> commands) {
    assert(!m_Slots.empty());
    m_Slots.back().goesWith = std::move(commands);
    return *this;
}

CommandOptions& CommandOptions::Check(std::function<void()> rule) {
    m_Checks.push_back(std::move(rule));
    return *this;
}

// --- Reading the line ---

CommandOptions::Parsed CommandOptions::Parse(int argc, const char* const* argv, const std::string& version) {
    assert(!m_Parent && "only the root reads the line");
    m_App->set_version_flag("--version", version, "shows the game's version");
    try {
        m_App->parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {"", Chosen().Help()};
    } catch (const CLI::CallForVersion&) {
        return {"", version};
    } catch (const CLI::ArgumentMismatch& error) {
        // The last word is an option that takes a value, with nothing after it, or a flag given one.
        const std::string last = argc > 1 ? argv[argc - 1] : "";
        if (!last.starts_with("-")) throw Chosen().WithUsage(error.what());
        const size_t equals = last.find('=');
        const bool isGiven = equals != std::string::npos && equals + 1 < last.size();
        throw Chosen().WithUsage(last.substr(0, equals) + (isGiven ? " takes no value" : " needs a value"));
    } catch (const CLI::ParseError& error) {
        throw Chosen().WithUsage(error.what());
    }
    CommandOptions& chosen = Chosen();
    try {
        chosen.RefuseExtraWords();
        if (!chosen.m_Commands.empty() && chosen.m_Parent) {
            std::vector<std::string> names;
            for (const auto& command : chosen.m_Commands) names.push_back(command->m_Name);
            throw UsageError(chosen.Path() + " needs " + ListOfAlternatives(names));
        }
        std::vector<CommandOptions*> line;  // the root first
        for (CommandOptions* command = &chosen; command; command = command->m_Parent) {
            line.insert(line.begin(), command);
        }
        const std::string path = chosen.Path();
        for (CommandOptions* command : line) command->ReadSlots(path);
        for (CommandOptions* command : line) {
            for (const std::function<void()>& rule : command->m_Checks) rule();
        }
        return {path, std::nullopt};
    } catch (const UsageError& error) {
        if (!error.Usage().empty()) throw;
        throw chosen.WithUsage(error.what());
    }
}

CommandOptions& CommandOptions::Chosen() {
    for (const std::unique_ptr<CommandOptions>& command : m_Commands) {
        if (command->m_App->parsed()) return command->Chosen();
    }
    return *this;
}

// Called on the chosen command: what it and the commands above it were given and do not read.
void CommandOptions::RefuseExtraWords() const {
    for (const CommandOptions* command = this; command; command = command->m_Parent) {
        if (command->m_Rest) continue;
        const std::vector<std::string> extra = command->m_App->remaining();
        if (extra.empty()) continue;
        const std::string& word = extra.front();
        if (!m_Parent) throw UsageError((word.starts_with("-") ? "unknown option " : "unknown command ") + word);
        std::vector<std::string> arguments;
        for (const Slot& slot : m_Slots) {
            if (slot.isArgument) arguments.push_back(slot.valueName);
        }
        if (word.starts_with("-") || arguments.empty()) throw UsageError(Path() + " does not know '" + word + "'");
        throw UsageError(Path() + " takes one " + ListOfAlternatives(arguments, " and one ") + ", not also '" + word +
                         "'");
    }
}

void CommandOptions::ReadSlots(const std::string& chosen) {
    if (m_Rest) *m_Rest = m_App->remaining();
    for (Slot& slot : m_Slots) {
        const size_t count = slot.option->count();
        if (count == 0) {
            if (slot.isRequired) throw UsageError(Path() + " needs " + SlotText(slot));
            continue;
        }
        const std::string& shown = slot.isArgument ? slot.valueName : slot.name;
        if (count > 1) {
            throw UsageError(shown + " is given " + (count == 2 ? "twice" : std::to_string(count) + " times"));
        }
        if (slot.goesWith && std::find(slot.goesWith->begin(), slot.goesWith->end(), chosen) == slot.goesWith->end()) {
            std::vector<std::string> names;
            for (const std::string& command : *slot.goesWith) names.push_back(CommandName(command));
            throw UsageError(slot.name + " goes with " + ListOfAlternatives(names) + ", not " + CommandName(chosen));
        }
        if (slot.flag) {
            *slot.flag = true;
            continue;
        }
        try {
            slot.read(slot.option->results().front());
        } catch (const BadWord& bad) {
            throw UsageError((slot.isArgument ? Path() : slot.name) + " " + bad.what());
        }
    }
}

UsageError CommandOptions::WithUsage(const std::string& reason) const {
    return UsageError(reason, Usage());
}

// --- Usage and help ---

const CommandOptions& CommandOptions::Root() const {
    return m_Parent ? m_Parent->Root() : *this;
}

std::string CommandOptions::Path() const {
    if (!m_Parent) return "";
    const std::string above = m_Parent->Path();
    return above.empty() ? m_Name : above + " " + m_Name;
}

std::string CommandOptions::SlotText(const Slot& slot) const {
    if (slot.isArgument) return slot.valueName;
    return slot.valueName.empty() ? slot.name : slot.name + " " + slot.valueName;
}

std::vector<const CommandOptions*> CommandOptions::Leaves() const {
    if (m_Commands.empty()) return {this};
    std::vector<const CommandOptions*> leaves;
    for (const std::unique_ptr<CommandOptions>& command : m_Commands) {
        for (const CommandOptions* leaf : command->Leaves()) leaves.push_back(leaf);
    }
    return leaves;
}

// One form of the line, for this command as the one chosen (the root: the window): the root's options
// that go with it, then each command's words and options down to this one.
std::vector<std::string> CommandOptions::Form() const {
    std::vector<const CommandOptions*> line;
    for (const CommandOptions* command = this; command; command = command->m_Parent) line.insert(line.begin(), command);
    const std::string path = Path();
    std::vector<std::string> words = {Root().m_Name};
    for (const CommandOptions* command : line) {
        if (command->m_Parent) words.push_back(command->m_Name);
        for (const Slot& slot : command->m_Slots) {
            const bool goes =
                !slot.goesWith || std::find(slot.goesWith->begin(), slot.goesWith->end(), path) != slot.goesWith->end();
            if (!goes) continue;
            words.push_back(slot.isRequired ? SlotText(slot) : "[" + SlotText(slot) + "]");
        }
        if (command->m_Rest) words.push_back(command->m_RestName);
    }
    return words;
}

std::string CommandOptions::Usage() const {
    std::vector<std::vector<std::string>> forms;
    if (!m_Parent) forms.push_back(Form());
    for (const CommandOptions* leaf : Leaves()) forms.push_back(leaf->Form());
    if (!m_Parent) {
        forms.push_back({m_Name, "--help", "|", "--version"});
        forms.push_back({m_Name, "COMMAND", "--help"});
    }
    // The words of a form that does not fit on one line go on under its first option.
    const std::string usage = "usage: ";
    const size_t indent = usage.size() + Root().m_Name.size() + 1;
    std::string text;
    for (size_t i = 0; i < forms.size(); ++i) {
        text += (i == 0 ? "" : "\n") + Wrapped(i == 0 ? usage : std::string(usage.size(), ' '), forms[i], indent);
    }
    return text;
}

std::string CommandOptions::Help() const {
    // The same words that list the command under its parent, as a sentence.
    std::string sentence = m_Help + ".";
    sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    std::string text = Usage() + "\n\n" + Wrapped("", Words(sentence), 0) + "\n";
    std::string options;
    const bool isLeaf = m_Commands.empty();
    const std::string path = Path();
    for (const CommandOptions* command = this; command; command = command->m_Parent) {
        // Above a command, only what goes with it: a leaf lists the root's options it reads.
        if (command != this && !isLeaf) break;
        for (const Slot& slot : command->m_Slots) {
            const bool goes = command == this || !slot.goesWith ||
                              std::find(slot.goesWith->begin(), slot.goesWith->end(), path) != slot.goesWith->end();
            if (goes) options += HelpLine(SlotText(slot), slot.help);
        }
        if (command->m_Rest) options += HelpLine(command->m_RestName, command->m_RestHelp);
    }
    options += HelpLine("-h, --help", "shows this help");
    if (!m_Parent) options += HelpLine("--version", "shows the game's version");
    text += "\noptions:\n" + options;
    if (!isLeaf) {
        text += "\ncommands:\n";
        for (const CommandOptions* leaf : Leaves()) {
            std::string left = leaf->Path();
            for (const Slot& slot : leaf->m_Slots) {
                if (slot.isArgument) left += " " + slot.valueName;
            }
            if (leaf->m_Rest) left += " " + leaf->m_RestName;
            text += HelpLine(left, leaf->m_Help);
        }
        text += "\n'" + Root().m_Name + " COMMAND --help' shows what a command reads.\n";
    }
    text.pop_back();
    return text;
}

}  // namespace app
