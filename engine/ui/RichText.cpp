/*
 * Reads tagged label text into runs of one style, and counts, cuts and capitalises such text.
 * ParseRichText splits at angle brackets and offers each bracketed body to ApplyTag, which changes
 * the Style or writes a sprite run; AppendText writes what lies between under the style then in
 * force. Both write through RunWriter, which reuses the runs of a RichTextBuffer.
 * UpperCaseOutsideTags asks the same ApplyTag what a tag is, so the two agree on which brackets
 * are text. Characters are told apart by their UTF-8 lead bytes.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Portable.h"

namespace engine {

namespace {

// The style in force at the reading position. Colours nest by value and bold by depth, but
// monospace holds a single width: a second opening tag replaces it and one closing tag ends it.
struct Style {
    std::vector<glm::vec3>& colors;  // a stack: "</color>" returns to the outer one
    int boldDepth = 0;
    std::optional<float> monospaceEm;
};

// The runs being written: the first `count` are in use, the rest are spares to be written over.
struct RunWriter {
    // Both references point into the caller's storage, so raising the count here is what makes a
    // run visible to the buffer's readers.
    std::vector<RichTextRun>& runs;
    size_t& count;

    // Hands out the next run with its fields back at their defaults, since a spare still holds an
    // earlier label's style. The reference lasts until a later call grows the vector.
    RichTextRun& Next() {
        if (count == runs.size()) runs.emplace_back();
        RichTextRun& run = runs[count++];
        run.text.clear();  // keeps the capacity, which is the point of reusing it
        run.sprite = -1;
        run.color.reset();
        run.isBold = false;
        run.monospaceEm.reset();
        return run;
    }
    RichTextRun* Last() { return count > 0 ? &runs[count - 1] : nullptr; }
};

// The whole text must be a number: "3x", an empty text and an overflow are refused. Negatives are
// refused too, because a sprite of -1 marks a text run.
std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Takes exactly "#RRGGBB", in either letter case: "#FF8000" gives 1.0, 128 / 255 (about 0.5) and
// 0.
std::optional<glm::vec3> ReadColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    glm::vec3 color;
    for (int channel = 0; channel < 3; ++channel) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + channel * 2;
        const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        // A pair such as "1G" parses as 1 but stops one character early, so the end must be
        // checked as well as the error.
        if (error != std::errc() || end != begin + 2) return std::nullopt;
        color[channel] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

// "0.6em" gives 0.6. Without the unit, or with a negative width, the tag is refused and shows as
// text.
std::optional<float> ReadEm(std::string_view text) {
    if (!text.ends_with("em")) return std::nullopt;
    text.remove_suffix(2);
#ifdef __cpp_lib_to_chars
    // Standard libraries without floating-point from_chars do not define the macro, and take the
    // other branch.
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0.0f) return std::nullopt;
    return value;
#else
    const std::optional<float> value = portable::ReadFloat(text);
    if (!value || *value < 0.0f) return std::nullopt;
    return value;
#endif
}

// Applies a tag's body (between the brackets) to the style; false when it is no tag of ours.
bool ApplyTag(std::string_view tag, Style& style, RunWriter& runs) {
    if (tag.starts_with("sprite=")) {
        const std::optional<int> index = ReadInt(tag.substr(7));
        if (!index) return false;
        // The sprite gets a run of its own without the current colour or boldness; the open tags
        // stay in force for the text after it.
        runs.Next().sprite = *index;
        return true;
    }
    if (tag.starts_with("color=")) {
        const std::optional<glm::vec3> color = ReadColor(tag.substr(6));
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (tag == "/color") {
        // A closing tag with nothing open is still swallowed, not shown.
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (tag == "b") {
        ++style.boldDepth;
        return true;
    }
    if (tag == "/b") {
        if (style.boldDepth > 0) --style.boldDepth;
        return true;
    }
    if (tag.starts_with("mspace=")) {
        const std::optional<float> em = ReadEm(tag.substr(7));
        if (!em) return false;
        style.monospaceEm = *em;
        return true;
    }
    if (tag == "/mspace") {
        style.monospaceEm.reset();
        return true;
    }
    return false;
}

// Extends the last run when it is text of the same style, so a stray bracket or a tag pair around
// nothing does not split a run. A sprite in between does.
void AppendText(RunWriter& runs, const Style& style, std::string_view text) {
    if (text.empty()) return;
    const std::optional<glm::vec3> color =
        style.colors.empty() ? std::nullopt : std::optional<glm::vec3>(style.colors.back());
    const bool isBold = style.boldDepth > 0;
    if (RichTextRun* last = runs.Last(); last && last->sprite < 0 && last->color == color && last->isBold == isBold &&
                                         last->monospaceEm == style.monospaceEm) {
        last->text += text;
        return;
    }
    RichTextRun& run = runs.Next();
    run.text = text;
    run.color = color;
    run.isBold = isBold;
    run.monospaceEm = style.monospaceEm;
}

// Tries the tag on throwaway state, so malformed values are refused exactly as in parsing.
bool IsOurTag(std::string_view tag) {
    std::vector<glm::vec3> colors;
    Style style{colors, 0, std::nullopt};
    std::vector<RichTextRun> storage;
    size_t count = 0;
    RunWriter runs{storage, count};
    return ApplyTag(tag, style, runs);
}

char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - (U'a' - U'A');
    // Latin-1's small letters sit 0x20 above their capitals; the division sign and ß have none.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;   // ÿ → Ÿ
    if (c == 0x153) return 0x152;  // œ → Œ
    return c;
}

// Writes one to four bytes by the size of the codepoint: 0xC9 (É) becomes C3 89, the high bits 3
// in the lead byte and the low six bits 9 in the next.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// Copies just the counted runs out of a temporary buffer.
std::vector<RichTextRun> ParseRichText(std::string_view text) {
    RichTextBuffer buffer;
    ParseRichText(text, buffer);
    const std::span<const RichTextRun> runs = buffer.Runs();
    return {runs.begin(), runs.end()};
}

void ParseRichText(std::string_view text, RichTextBuffer& into) {
    // Only the count goes back to zero; the runs stay for reuse. The colours must be cleared, as
    // the previous text may have left tags open.
    into.m_Count = 0;
    into.m_Colors.clear();
    RunWriter runs{into.m_Runs, into.m_Count};
    Style style{into.m_Colors, 0, std::nullopt};
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        if (open == std::string_view::npos) {
            AppendText(runs, style, text.substr(at));
            break;
        }
        AppendText(runs, style, text.substr(at, open - at));
        const size_t close = text.find('>', open + 1);
        // An unclosed bracket makes the whole rest text, as no tag can follow without a closing
        // one.
        if (close == std::string_view::npos) {
            AppendText(runs, style, text.substr(open));
            break;
        }
        if (!ApplyTag(text.substr(open + 1, close - open - 1), style, runs)) {
            // Not a tag we know: the bracket is text, and reading goes on just after it.
            AppendText(runs, style, text.substr(open, 1));
            // Moves past the bracket alone, since a real tag may start before the same closing
            // bracket: in "1 < 2 <b>" the first body is " 2 <b", refused, and "<b>" is then found
            // on its own.
            at = open + 1;
            continue;
        }
        at = close + 1;
    }
}

int CountVisibleCharacters(const std::vector<RichTextRun>& runs) {
    int count = 0;
    for (const RichTextRun& run : runs) {
        if (run.sprite >= 0) {
            ++count;
            continue;
        }
        for (char c : run.text)
            if (!IsContinuationByte(c)) ++count;
    }
    return count;
}

// Spends the limit run by run, cutting the text of the run where it ends and dropping the runs
// after it.
std::vector<RichTextRun> LimitVisibleCharacters(std::vector<RichTextRun> runs, int maxVisible) {
    if (maxVisible < 0) return runs;
    int left = maxVisible;
    size_t keep = 0;
    for (; keep < runs.size() && left > 0; ++keep) {
        RichTextRun& run = runs[keep];
        if (run.sprite >= 0) {
            --left;
            continue;
        }
        size_t cut = 0;
        while (cut < run.text.size()) {
            // The limit is tested only at the start of a character, so the continuation bytes of
            // the last one kept are never cut off: "éa" limited to 1 keeps both bytes of "é".
            if (!IsContinuationByte(run.text[cut])) {
                if (left == 0) break;
                --left;
            }
            ++cut;
        }
        run.text.resize(cut);
    }
    runs.resize(keep);
    return runs;
}

std::string UpperCaseOutsideTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            const size_t close = text.find('>', at + 1);
            if (close != std::string_view::npos && IsOurTag(text.substr(at + 1, close - at - 1))) {
                out += text.substr(at, close - at + 1);
                at = close + 1;
                continue;
            }
        }
        const size_t start = at;
        const char32_t codepoint = NextCodepoint(text, at);
        const char32_t upper = UpperCase(codepoint);
        // Copying the source bytes when nothing changed is what preserves broken sequences, which
        // read as '?' and would otherwise be rewritten as one.
        if (upper == codepoint) {
            out += text.substr(start, at - start);
        } else {
            AppendUtf8(out, upper);
        }
    }
    return out;
}

// The caller must ensure that `at` is inside the text. It moves by at least one byte, so loops
// over broken text still end.
char32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    // The mask keeps the lead byte's payload: five bits for two bytes, four for three, three for
    // four. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, "é".
    char32_t codepoint = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // A byte that does not continue the sequence is left unread, so the next call starts on
        // it.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return U'?';
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codepoint;
}

}  // namespace engine
