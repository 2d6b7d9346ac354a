/*
 * Keeps the script's verbs and queries in two name-ordered maps and turns the words of a line into
 * checked values. SplitScriptLine cuts the line, FindVerb or FindQuery gives the function to call
 * with its words, and that function reads them with the Read... helpers. Each helper builds on
 * ReadNumber and throws ScriptError with the offending text, so a command acts only on values
 * within its bounds.
 */
#include "app/script/ScriptCommands.h"

#include <cassert>
#include <cmath>
#include <optional>

#include "engine/core/Culture.h"

namespace app {

// A name already in the map keeps its first command, since emplace does not replace; the assert
// reports the clash in builds that have asserts on.
void ScriptCommands::AddVerb(std::string name, std::string usage, Verb verb) {
    const bool isNew = m_Verbs.emplace(std::move(name), Command<Verb>{std::move(usage), std::move(verb)}).second;
    assert(isNew && "a verb is registered twice");
    (void)isNew;
}

void ScriptCommands::AddQuery(std::string name, std::string usage, Query query) {
    const bool isNew = m_Queries.emplace(std::move(name), Command<Query>{std::move(usage), std::move(query)}).second;
    assert(isNew && "a query is registered twice");
    (void)isNew;
}

// Null for an unknown name. The pointer leads into a map node, which stays put when further verbs
// are added.
const ScriptCommands::Verb* ScriptCommands::FindVerb(std::string_view name) const {
    const auto found = m_Verbs.find(name);
    return found == m_Verbs.end() ? nullptr : &found->second.run;
}

const ScriptCommands::Query* ScriptCommands::FindQuery(std::string_view name) const {
    const auto found = m_Queries.find(name);
    return found == m_Queries.end() ? nullptr : &found->second.run;
}

std::string ScriptCommands::DescribeAll() const {
    std::string text = "verbs:\n";
    for (const auto& [name, verb] : m_Verbs) text += "  " + verb.usage + "\n";
    text += "queries (print QUERY, expect QUERY OP VALUE):\n";
    for (const auto& [name, query] : m_Queries) text += "  " + query.usage + "\n";
    return text;
}

std::vector<std::string> ScriptCommands::GetVerbNames() const {
    std::vector<std::string> names;
    for (const auto& [name, verb] : m_Verbs) names.push_back(name);
    return names;
}

std::vector<std::string> ScriptCommands::GetQueryNames() const {
    std::vector<std::string> names;
    for (const auto& [name, query] : m_Queries) names.push_back(name);
    return names;
}

// isLaunched must have been set by then: calling an empty std::function throws
// std::bad_function_call, not ScriptError.
void ScriptCommands::NeedLaunch(const char* verb) const {
    if (!isLaunched()) throw ScriptError(std::string(verb) + " before launch");
}

double ReadNumber(const std::string& text, const char* what) {
    const std::optional<double> value = engine::Culture::ParseDouble(text);
    if (!value) throw ScriptError(std::string(what) + " must be a number, not '" + text + "'");
    return *value;
}

int64_t ReadCount(const std::string& text, const char* what, int64_t largest) {
    const double value = ReadNumber(text, what);
    // Compared as a double before the conversion, which is undefined for a value past the type's range.
    if (value < 0 || value != std::floor(value) || value > static_cast<double>(largest)) {
        throw ScriptError(std::string(what) + " must be a whole number from 0 to " + std::to_string(largest) +
                          ", not '" + text + "'");
    }
    // Only whole values get here: 2.5 and NaN differ from their floor, and infinity is past the
    // bound.
    return static_cast<int64_t>(value);
}

double ReadClockSeconds(const std::string& text, const char* what, bool canBeNegative) {
    const double value = ReadNumber(text, what);
    const double lowest = canBeNegative ? -c_LongestClockMoveSeconds : 0.0;
    if (value < lowest || value > c_LongestClockMoveSeconds) {
        throw ScriptError(std::string(what) + " must be from " + engine::Culture::FormatGeneral(lowest) + " to " +
                          engine::Culture::FormatGeneral(c_LongestClockMoveSeconds) + " (a hundred years), not '" +
                          text + "'");
    }
    return value;
}

// The bound follows the frame step: 10,000,000 frames of 1/60 s allow about 166,667 s.
double ReadFrameSeconds(const std::string& text, const char* what, double frameSeconds) {
    const double value = ReadNumber(text, what);
    const double longest = static_cast<double>(c_MaxFramesPerLine) * frameSeconds;
    if (value < 0 || value > longest) {
        throw ScriptError(std::string(what) + " must be from 0 to " + engine::Culture::FormatGeneral(longest) + " (" +
                          std::to_string(c_MaxFramesPerLine) + " frames), not '" + text + "'");
    }
    return value;
}

int32_t ReadInt(const std::string& text, const char* what) {
    const double value = ReadNumber(text, what);
    // The bound is the same on both sides, so the accepted values run from -2147483647 to
    // 2147483647.
    if (value != std::floor(value) || std::fabs(value) > 2147483647.0) {
        throw ScriptError(std::string(what) + " must be a whole 32-bit number, not '" + text + "'");
    }
    return static_cast<int32_t>(value);
}

void NeedArguments(const ScriptCommands::Arguments& words, size_t count, const char* usage) {
    // The verb or query is itself the first word, hence the one added: `tap ZONETAG ID` has a
    // count of 2 and three words.
    if (words.size() != count + 1) throw ScriptError(std::string("usage: ") + usage);
}

// An empty or blank line gives no words. The carriage return counts as a space, so lines ending in
// CRLF leave nothing on their last word.
std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the word's start; inside a bare word it is an
        // ordinary character. There is no escape for a quote, and "" gives an empty word.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw ScriptError("a quote is not closed");
            word = line.substr(i + 1, close - i - 1);
            // The word ends at the closing quote even with no space after it: "a"b gives two
            // words, a and b.
            i = close + 1;
        } else {
            while (i < line.size() && !isSpace(line[i])) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace app
