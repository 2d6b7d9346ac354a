/*
 * Draws a label's rich text into the interface batch and supplies the measurements its layout
 * needs. DrawText parses the text into runs, has the layout place them using FontMetrics, then
 * walks the placed items and emits a quad for each visible glyph or icon. Metrics are in font
 * sizes, baked pixels divided by the baked height, so one layout rule serves every text size;
 * drawing multiplies back by the wanted size. MeasuringFonts offers the same metrics from fonts
 * loaded for measuring only.
 */
#include "engine/platform/TextDrawing.h"

#include <algorithm>

#include "engine/platform/FontAtlas.h"
#include "engine/ui/TextLabel.h"

namespace engine::platform {

// Needs a regular face, since its glyphs are read here, and keeps a reference to `fonts`, which
// must outlive this object. Glyph y grows downwards from the baseline, so the largest max.y is the
// deepest descender; starting from 0 keeps the result from going negative.
FontMetrics::FontMetrics(const Fonts& fonts) : m_Fonts(fonts) {
    // The atlas knows its capitals' height only; the deepest of the usual descenders stands in.
    for (char32_t c : {U'g', U'j', U'p', U'q', U'y'})
        m_DescentPx = std::max(m_DescentPx, fonts.regular->Glyph(c).max.y);
}

// Without a bold face, bold text is measured and drawn with the regular one, so widths still match
// what appears.
const FontAtlas& FontMetrics::FontOf(bool isBold) const {
    return isBold && m_Fonts.bold ? *m_Fonts.bold : *m_Fonts.regular;
}

float FontMetrics::Advance(char32_t codepoint, bool isBold) const {
    return FontOf(isBold).Glyph(codepoint).advance / FontAtlas::kBakedPixelHeight;
}

float FontMetrics::Ascent() const {
    return m_Fonts.regular->GetAscent() / FontAtlas::kBakedPixelHeight;
}

float FontMetrics::Descent() const {
    return m_DescentPx / FontAtlas::kBakedPixelHeight;
}

std::unique_ptr<MeasuringFonts> MeasuringFonts::Load() {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<MeasuringFonts> fonts(new MeasuringFonts());
    fonts->m_Regular = FontAtlas::Load(kRegularFontPath, FontAtlas::Use::MeasuringOnly);
    fonts->m_Bold = FontAtlas::Load(kBoldFontPath, FontAtlas::Use::MeasuringOnly);
    // Only the regular face is required; a missing bold leaves a null pointer that FontOf handles.
    if (!fonts->m_Regular) return nullptr;
    // Must be filled before the metrics are made: their constructor reads the regular face through
    // m_Fonts and keeps a reference to it. Both live in the same heap object, so handing the
    // unique_ptr on does not move them.
    fonts->m_Fonts = Fonts{fonts->m_Regular.get(), fonts->m_Bold.get()};
    fonts->m_Metrics = std::make_unique<FontMetrics>(fonts->m_Fonts);
    return fonts;
}

MeasuringFonts::~MeasuringFonts() = default;

namespace {

// An icon fills the square of its cell, centred on the middle of the capitals like the letters
// around it; without the atlas it is a disc of its currency's colour.
void DrawSprite(InterfaceBatch& batch, const CanvasSpace& space, const Fonts& fonts, int sprite, glm::vec2 pen,
                float size, float capsMiddle, float alpha) {
    // The pen is on the baseline and y grows downwards. With the pen at (10, 100), size 20 and
    // capsMiddle 7, the centre is (20, 93) and the quad runs from (10, 83) to (30, 103).
    const glm::vec2 centre{pen.x + size * 0.5f, pen.y - capsMiddle};
    if (fonts.spriteTexture == 0) {
        // The icon picture is missing: a disc of the currency's colour.
        const glm::vec3 tint = kCurrencyColors[sprite % 2];
        // The darker, larger disc goes first and shows as a rim: at size 100 the radii are 42 and
        // 34, leaving 8.
        batch.Disc(space, centre, size * 0.42f, {tint * 0.75f, alpha});
        batch.Disc(space, centre, size * 0.34f, {tint, alpha});
        return;
    }
    if (sprite >= fonts.spriteColumns) return;
    // With 4 columns, sprite 2 takes u from 0.5 to 0.75.
    const float columnWidth = 1.0f / static_cast<float>(fonts.spriteColumns);
    batch.Use(fonts.spriteTexture);
    const auto column = static_cast<float>(sprite);
    batch.Quad(space, centre - size * 0.5f, centre + size * 0.5f, {column * columnWidth, 0.0f},
               {(column + 1.0f) * columnWidth, 1.0f}, {1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace

void DrawText(InterfaceBatch& batch, const CanvasSpace& space, const Fonts& fonts, TextScratch& scratch,
              const TextLabel& label, const Rect& rect, float size, float alpha) {
    if (!fonts.regular || label.GetText().empty()) return;
    const glm::vec4 base = label.GetColor();
    const float opacity = base.a * alpha;
    // Written as a negated comparison so that a NaN size is turned away as well as zero and
    // negative ones.
    if (opacity <= 0.0f || !(size > 0.0f)) return;
    ParseRichText(label.GetText(), scratch.runs);
    const std::span<const RichTextRun> runs = scratch.runs.Runs();
    const FontMetrics metrics(fonts);
    scratch.layout.Build(runs, TextLayoutSettings::Of(label, rect, size), metrics);

    // Turns the atlas's baked pixels into the units of `size`.
    const float perPixel = size / FontAtlas::kBakedPixelHeight;
    const float capsMiddle = fonts.regular->GetAscent() * perPixel * 0.5f;
    const glm::vec4 outline = label.GetOutlineColor();
    const float outlineWidth = label.GetOutlineWidth() * size;
    const bool hasOutline = outline.a > 0.0f && outlineWidth > 0.0f;
    // Eight shifted copies in the outline's colour, then the glyphs on top: a ring round each letter.
    constexpr glm::vec2 kRing[] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                   {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    // A null tint marks the final pass, in which runs use their own colours and icons are drawn;
    // the outline passes give a tint and skip icons, so an icon gets no ring.
    const auto drawGlyphs = [&](glm::vec2 shift, const glm::vec4* tint) {
        for (const TextLayoutItem& item : scratch.layout.items) {
            const RichTextRun& run = runs[item.run];
            if (run.sprite >= 0) {
                if (!tint) DrawSprite(batch, space, fonts, run.sprite, item.pen, size, capsMiddle, opacity);
                continue;
            }
            const FontAtlas& font = metrics.FontOf(run.isBold || label.IsBold());
            const GlyphQuad& glyph = font.Glyph(item.codepoint);
            // Glyphs without an area, such as a space, need no quad; the layout has already
            // counted their width.
            if (glyph.max.x <= glyph.min.x) continue;
            // A monospaced glyph sits in the middle of its cell.
            const float centring = run.monospaceEm ? (item.width - glyph.advance * perPixel) * 0.5f : 0.0f;
            const glm::vec2 offset{item.pen.x + centring + shift.x, item.pen.y + shift.y};
            // A run's colour replaces only the label's red, green and blue; the opacity stays the
            // label's.
            const glm::vec4 color = tint ? *tint : glm::vec4(run.color ? *run.color : glm::vec3(base), opacity);
            batch.Use(font.GetTexture());
            batch.Quad(space, offset + glyph.min * perPixel, offset + glyph.max * perPixel, glyph.uvMin, glyph.uvMax,
                       color);
        }
    };
    if (hasOutline) {
        const glm::vec4 ring{glm::vec3(outline), outline.a * opacity};
        // The diagonal 0.7071 steps have length 1 like the straight ones, so each copy lies the
        // same distance out.
        for (glm::vec2 direction : kRing) drawGlyphs(direction * outlineWidth, &ring);
    }
    drawGlyphs(glm::vec2(0.0f), nullptr);
}

}  // namespace engine::platform
