// Where a label's glyphs and icons go: its rich-text runs broken into lines (at "\n", and at spaces
// when it wraps) and aligned in its rectangle. Geometry only; the text drawing measures with its baked
// fonts, fills a layout every frame and draws the items. The layout's vectors keep their capacity
// from one label to the next, so a warm layout allocates nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// How wide a font draws, in font sizes (em), so that one measure serves every size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t codepoint, bool isBold) const = 0;
    // From the baseline up to the top of a capital: a line's caps are what centring centres.
    virtual float Ascent() const = 0;
    // From the baseline down to the bottom of a descender: bottom alignment keeps those inside.
    virtual float Descent() const = 0;

    // What the layout walk measures text with where a box takes its size from its text
    // (UIFitToText): the fonts that draw, once whoever has them installs them (the renderer, the
    // headless tools), else an estimate of the same fonts. Not owned: its installer puts back the
    // one it replaced (returned here) before it goes.
    static const TextMetrics& ForLayout();
    static const TextMetrics* InstallForLayout(const TextMetrics* metrics);
};

struct TextLayoutSettings {
    // A zero-size rectangle is a point (a 3D label's anchor): the text aligns around it, unwrapped.
    Rect rect;
    float size = 0.0f;  // the font size, in the rectangle's units
    TextLabel::HorizontalAlignment horizontal = TextLabel::HorizontalAlignment::Center;
    TextLabel::VerticalAlignment vertical = TextLabel::VerticalAlignment::Middle;
    bool hasWordWrap = false;
    float lineSpacing = 1.2f;  // baseline to baseline, in font sizes
    int maxVisibleCharacters = -1;
    bool isBold = false;  // every run, whatever its tags

    static TextLayoutSettings Of(const TextLabel& label, const Rect& rect, float size);
};

// A glyph or an icon, in reading order.
struct TextLayoutItem {
    glm::vec2 pen;           // the left of its cell, on the baseline
    float width = 0.0f;      // the cell: the advance, a monospaced cell, or a sprite's square
    char32_t codepoint = 0;  // 0 for a sprite
    uint32_t run = 0;        // its run: sprite index, colour, font
};

struct TextLayoutLine {
    glm::vec2 pen;  // the left end of the line on its baseline, aligned
    // Without the spaces the line ends with: they hang past the edge unseen.
    float width = 0.0f;
    uint32_t firstItem = 0, itemCount = 0;  // its visible items
};

struct TextLayout {
    std::vector<TextLayoutLine> lines;
    // Only the visible ones: the limit hides characters, but the lines are laid out for the whole
    // text, so that typed text never moves a word to the next line halfway through it.
    std::vector<TextLayoutItem> items;

    // Replaces what the layout held. Spaces and line breaks take room but make no item.
    void Build(std::span<const RichTextRun> runs, const TextLayoutSettings& settings, const TextMetrics& metrics);
    // What the visible items cover, from the capitals' top to the descenders' bottom, in the units of
    // the settings' rectangle (a text that overflows its rectangle shows here); none without items.
    std::optional<Rect> Bounds(const TextLayoutSettings& settings, const TextMetrics& metrics) const;
};

}  // namespace engine
