#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include <glm/common.hpp>

namespace engine {

namespace {

// DejaVu Sans's proportions, near enough to size a box before the fonts are read.
class EstimatedMetrics : public TextMetrics {
public:
    float Advance(char32_t codepoint, bool isBold) const override {
        return (codepoint == U' ' ? 0.32f : 0.6f) * (isBold ? 1.1f : 1.0f);
    }
    float Ascent() const override { return 0.73f; }
    float Descent() const override { return 0.24f; }
};

const TextMetrics* g_LayoutMetrics = nullptr;

// Lets a line that fits exactly, give or take the rounding of its sum of advances, stay whole.
constexpr float kFitSlack = 1e-4f;

// Fills lines as the characters come, with pens relative to the start of each line; the alignment
// comes once all lines are known. Only a space is a place to break, and only after a word: spaces
// that open a line stay with it.
class LineBreaker {
public:
    LineBreaker(TextLayout& layout, bool wraps, float maxWidth)
        : m_Lines(layout.lines), m_Items(layout.items), m_Wraps(wraps), m_MaxWidth(maxWidth) {}

    void Space(float advance) {
        if (!m_EndsWithSpace) m_WidthBeforeSpaces = m_PenX;
        m_EndsWithSpace = true;
        m_PenX += advance;
        if (!m_HasWord) return;
        m_CanBreak = true;
        m_BreakItem = ItemCount();
        m_BreakPenX = m_PenX;
        m_BreakWidth = m_WidthBeforeSpaces;
    }

    void Place(char32_t codepoint, uint32_t run, float advance) {
        // A line never ends up empty: a glyph wider than the whole line still gets one.
        while (m_Wraps && m_PenX + advance > m_MaxWidth * (1.0f + kFitSlack) && ItemCount() > m_LineFirst) {
            if (m_CanBreak)
                BreakAtLastSpace();
            else
                EndLine();  // a word longer than the line goes on in the next one
        }
        m_Items.push_back(TextLayoutItem{{m_PenX, 0.0f}, advance, codepoint, run});
        m_PenX += advance;
        m_HasWord = true;
        m_EndsWithSpace = false;
    }

    void EndLine() {
        const float width = m_EndsWithSpace ? m_WidthBeforeSpaces : m_PenX;
        m_Lines.push_back(TextLayoutLine{{0.0f, 0.0f}, width, m_LineFirst, ItemCount() - m_LineFirst});
        m_LineFirst = ItemCount();
        m_PenX = 0.0f;
        m_HasWord = false;
        m_EndsWithSpace = false;
        m_CanBreak = false;
    }

private:
    uint32_t ItemCount() const { return static_cast<uint32_t>(m_Items.size()); }

    // The word being written moves down to a line of its own.
    void BreakAtLastSpace() {
        m_Lines.push_back(TextLayoutLine{{0.0f, 0.0f}, m_BreakWidth, m_LineFirst, m_BreakItem - m_LineFirst});
        for (uint32_t i = m_BreakItem; i < ItemCount(); ++i) m_Items[i].pen.x -= m_BreakPenX;
        m_PenX -= m_BreakPenX;
        m_LineFirst = m_BreakItem;
        m_HasWord = ItemCount() > m_LineFirst;
        m_CanBreak = false;
    }

    std::vector<TextLayoutLine>& m_Lines;
    std::vector<TextLayoutItem>& m_Items;
    bool m_Wraps;
    float m_MaxWidth;
    uint32_t m_LineFirst = 0;
    float m_PenX = 0.0f;
    bool m_HasWord = false;
    bool m_EndsWithSpace = false;
    float m_WidthBeforeSpaces = 0.0f;
    // The last place to break on this line: the first item after its spaces, where the pen was
    // there, and the line's width before them.
    bool m_CanBreak = false;
    uint32_t m_BreakItem = 0;
    float m_BreakPenX = 0.0f;
    float m_BreakWidth = 0.0f;
};

// Unknown authored values (the alignments are read as numbers) take the middle, the default.
float AlignedX(const TextLayoutSettings& settings, float lineWidth) {
    switch (settings.horizontal) {
        case TextLabel::HorizontalAlignment::Left:
            return settings.rect.min.x;
        case TextLabel::HorizontalAlignment::Right:
            return settings.rect.min.x + settings.rect.size.x - lineWidth;
        default:
            return settings.rect.min.x + (settings.rect.size.x - lineWidth) * 0.5f;
    }
}

// The block runs from the caps of its first line to the baseline of its last (to the descenders
// for bottom alignment), so that one line centres as its capitals look centred.
float FirstBaselineY(const TextLayoutSettings& settings, const TextMetrics& metrics, size_t lineCount,
                     float lineHeight) {
    const float ascent = metrics.Ascent() * settings.size;
    const float lastBaseline = static_cast<float>(lineCount - 1) * lineHeight;
    switch (settings.vertical) {
        case TextLabel::VerticalAlignment::Top:
            return settings.rect.min.y + ascent;
        case TextLabel::VerticalAlignment::Bottom:
            return settings.rect.min.y + settings.rect.size.y - metrics.Descent() * settings.size - lastBaseline;
        default:
            return settings.rect.min.y + settings.rect.size.y * 0.5f - (lastBaseline - ascent) * 0.5f;
    }
}

}  // namespace

const TextMetrics& TextMetrics::ForLayout() {
    static const EstimatedMetrics estimate;
    return g_LayoutMetrics ? *g_LayoutMetrics : estimate;
}

const TextMetrics* TextMetrics::InstallForLayout(const TextMetrics* metrics) {
    return std::exchange(g_LayoutMetrics, metrics);
}

TextLayoutSettings TextLayoutSettings::Of(const TextLabel& label, const Rect& rect, float size) {
    TextLayoutSettings settings;
    settings.rect = rect;
    settings.size = size;
    settings.horizontal = label.GetHorizontalAlignment();
    settings.vertical = label.GetVerticalAlignment();
    settings.hasWordWrap = label.HasWordWrap();
    settings.lineSpacing = label.GetLineSpacing();
    settings.maxVisibleCharacters = label.GetMaxVisibleCharacters();
    settings.isBold = label.IsBold();
    return settings;
}

void TextLayout::Build(std::span<const RichTextRun> runs, const TextLayoutSettings& settings,
                       const TextMetrics& metrics) {
    lines.clear();
    items.clear();
    if (!(settings.size > 0.0f)) return;
    const float size = settings.size;
    // A point has no width to wrap in.
    LineBreaker breaker(*this, settings.hasWordWrap && settings.rect.size.x > 0.0f, settings.rect.size.x);
    // The items of the first characters up to the limit show; the rest take their room, hidden.
    int characterCount = 0;
    size_t visibleItems = SIZE_MAX;
    auto countCharacter = [&] {
        if (characterCount++ == settings.maxVisibleCharacters) visibleItems = items.size();
    };
    for (uint32_t runIndex = 0; runIndex < runs.size(); ++runIndex) {
        const RichTextRun& run = runs[runIndex];
        if (run.sprite >= 0) {
            countCharacter();
            breaker.Place(0, runIndex, size);
            continue;
        }
        for (size_t at = 0; at < run.text.size();) {
            const char32_t codepoint = NextCodepoint(run.text, at);
            countCharacter();
            if (codepoint == U'\n') {
                breaker.EndLine();
                continue;
            }
            const float advance = run.monospaceEm ? *run.monospaceEm * size
                                                  : metrics.Advance(codepoint, run.isBold || settings.isBold) * size;
            if (codepoint == U' ')
                breaker.Space(advance);
            else
                breaker.Place(codepoint, runIndex, advance);
        }
    }
    if (characterCount == 0) return;
    breaker.EndLine();

    items.resize(std::min(visibleItems, items.size()));
    const auto visible = static_cast<uint32_t>(items.size());
    const float lineHeight = std::max(0.0f, settings.lineSpacing) * size;
    const float firstBaseline = FirstBaselineY(settings, metrics, lines.size(), lineHeight);
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLayoutLine& line = lines[i];
        line.pen = {AlignedX(settings, line.width), firstBaseline + static_cast<float>(i) * lineHeight};
        const uint32_t end = std::min(line.firstItem + line.itemCount, visible);
        line.firstItem = std::min(line.firstItem, visible);
        line.itemCount = end - line.firstItem;
        for (uint32_t item = line.firstItem; item < end; ++item) items[item].pen += line.pen;
    }
}

std::optional<Rect> TextLayout::Bounds(const TextLayoutSettings& settings, const TextMetrics& metrics) const {
    if (items.empty()) return std::nullopt;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const TextLayoutItem& item : items) {
        low = glm::min(low, glm::vec2(item.pen.x, item.pen.y - metrics.Ascent() * settings.size));
        high = glm::max(high, glm::vec2(item.pen.x + item.width, item.pen.y + metrics.Descent() * settings.size));
    }
    return Rect{low, high - low};
}

}  // namespace engine
