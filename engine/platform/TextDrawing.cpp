#include "engine/platform/TextDrawing.h"

#include <string>
#include <vector>

#include "engine/platform/FontAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

namespace engine::platform {

namespace {

// The currencies' icons in text until the sprite atlas arrives: a gold coin and a green note.
constexpr glm::vec3 kSpriteColors[] = {{0.98f, 0.78f, 0.2f}, {0.36f, 0.8f, 0.45f}};

float RunWidth(const RichTextRun& run, const FontAtlas& font, float size) {
    if (run.sprite >= 0) return size;
    const float perPixel = size / FontAtlas::kBakedPixelHeight;
    float width = 0.0f;
    for (size_t at = 0; at < run.text.size();) {
        const char32_t codepoint = NextCodepoint(run.text, at);
        width += run.monospaceEm ? *run.monospaceEm * size : font.Glyph(codepoint).advance * perPixel;
    }
    return width;
}

}  // namespace

void DrawText(InterfaceBatch& batch, const CanvasSpace& space, const Fonts& fonts, const TextLabel& label,
              const Rect& rect, float size, float alpha) {
    if (!fonts.regular || label.GetText().empty()) return;
    const glm::vec4 base = label.GetColor();
    if (base.a * alpha <= 0.0f || size <= 0.0f) return;
    const std::vector<RichTextRun> runs =
        LimitVisibleCharacters(ParseRichText(label.GetText()), label.GetMaxVisibleCharacters());
    auto fontOf = [&](const RichTextRun& run) { return run.isBold && fonts.bold ? fonts.bold : fonts.regular; };
    float width = 0.0f;
    for (const RichTextRun& run : runs) width += RunWidth(run, *fontOf(run), size);
    const float perPixel = size / FontAtlas::kBakedPixelHeight;
    glm::vec2 pen{rect.min.x + (rect.size.x - width) * 0.5f,
                  rect.min.y + rect.size.y * 0.5f + fonts.regular->GetAscent() * perPixel * 0.5f};
    for (const RichTextRun& run : runs) {
        const glm::vec4 color{run.color ? *run.color : glm::vec3(base), base.a * alpha};
        if (run.sprite >= 0) {
            const glm::vec3 tint = kSpriteColors[run.sprite % 2];
            const glm::vec2 centre{pen.x + size * 0.5f, pen.y - fonts.regular->GetAscent() * perPixel * 0.5f};
            batch.Disc(space, centre, size * 0.42f, {tint * 0.75f, color.a});
            batch.Disc(space, centre, size * 0.34f, {tint, color.a});
            pen.x += size;
            continue;
        }
        const FontAtlas& font = *fontOf(run);
        batch.Use(font.GetTexture());
        for (size_t at = 0; at < run.text.size();) {
            const GlyphQuad& glyph = font.Glyph(NextCodepoint(run.text, at));
            const float advance = run.monospaceEm ? *run.monospaceEm * size : glyph.advance * perPixel;
            // A monospaced glyph sits in the middle of its cell.
            const float shift = run.monospaceEm ? (advance - glyph.advance * perPixel) * 0.5f : 0.0f;
            const glm::vec2 offset{pen.x + shift, pen.y};
            if (glyph.max.x > glyph.min.x)
                batch.Quad(space, offset + glyph.min * perPixel, offset + glyph.max * perPixel, glyph.uvMin, glyph.uvMax, color);
            pen.x += advance;
        }
    }
}

}  // namespace engine::platform
