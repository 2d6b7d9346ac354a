// The rich-text tags of our labels, read into runs of one style: "<sprite=N>" (an icon of the
// atlas: 0 the coin, 1 the second currency), "<color=#RRGGBB>" ... "</color>" (nested colours return
// to the outer one), "<b>" ... "</b>", "<mspace=Xem>" ... "</mspace>" (every character X font sizes
// wide, for counters that must not jitter). Anything else in angle brackets is text, as written.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct RichTextRun {
    std::string text;                // empty for a sprite
    int sprite = -1;                 // the atlas index, or -1 for text
    std::optional<glm::vec3> color;  // none: the label's colour
    bool isBold = false;
    std::optional<float> monospaceEm;  // none: the font's own advances
};

// Runs in reading order; adjacent text of one style is one run.
std::vector<RichTextRun> ParseRichText(std::string_view text);

// Runs parsed into storage kept from one parse to the next, for the drawing that parses every label
// every frame: runs past the count are spares whose strings keep their capacity, so once the longest
// label has been seen, parsing allocates nothing. Invalidated by the next parse into it.
class RichTextBuffer {
public:
    std::span<const RichTextRun> Runs() const { return {m_Runs.data(), m_Count}; }

private:
    friend void ParseRichText(std::string_view text, RichTextBuffer& into);

    std::vector<RichTextRun> m_Runs;  // never shrinks: shrinking would free the spares' strings
    size_t m_Count = 0;
    std::vector<glm::vec3> m_Colors;  // the open "<color>" tags while parsing
};

// The same runs as above, into `into` (what it held before is replaced).
void ParseRichText(std::string_view text, RichTextBuffer& into);

// The runs cut after `maxVisible` visible characters (a sprite counts as one; UTF-8 sequences count
// once); a negative limit keeps everything. Typed text shows its message growing this way.
std::vector<RichTextRun> LimitVisibleCharacters(std::vector<RichTextRun> runs, int maxVisible);

// Visible characters of the runs, as the limit counts them.
int CountVisibleCharacters(const std::vector<RichTextRun>& runs);

// The text with its letters in capitals, ASCII and Latin (so French accents too: "é" becomes "É",
// "œ" "Œ"), and our tags left as written: "<COLOR=#6D2EED>" would no longer be a tag, and would
// show as text. Bytes that are not UTF-8 stay as they are.
std::string UpperCaseOutsideTags(std::string_view text);

// The next codepoint of UTF-8 text from `at`, which moves past it; a broken sequence reads as '?'.
char32_t NextCodepoint(std::string_view text, size_t& at);

}  // namespace engine
