// Texts of the interface and of the world (3D labels), laid out from their rich-text runs and
// drawn into the interface batch.
#pragma once

#include <memory>

#include "engine/platform/InterfaceBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class TextLabel;
}

namespace engine::platform {

class FontAtlas;

// The interface's two faces (Debian's fonts-dejavu-core).
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Fonts {
    const FontAtlas* regular = nullptr;
    const FontAtlas* bold = nullptr;
    // The icons of "<sprite=N>": one row of square cells, N counted from the left; 0 when the atlas
    // image is missing, and icons then draw as plain discs.
    unsigned spriteTexture = 0;
    int spriteColumns = 0;
};

// The baked fonts measured for the layout, in font sizes: what drawing uses, and what the layout
// checks of the tools use without a GL context.
class FontMetrics : public TextMetrics {
public:
    explicit FontMetrics(const Fonts& fonts);
    const FontAtlas& FontOf(bool isBold) const;
    float Advance(char32_t codepoint, bool isBold) const override;
    float Ascent() const override;
    float Descent() const override;

private:
    const Fonts& m_Fonts;
    float m_DescentPx = 0.0f;
};

// Both faces baked for measuring only; nothing (after a log line) when a font cannot be read.
class MeasuringFonts {
public:
    static std::unique_ptr<MeasuringFonts> Load();
    ~MeasuringFonts();
    const TextMetrics& Metrics() const { return *m_Metrics; }

private:
    MeasuringFonts() = default;
    std::unique_ptr<FontAtlas> m_Regular, m_Bold;
    Fonts m_Fonts;
    std::unique_ptr<FontMetrics> m_Metrics;
};

// What drawing a label works in, kept by the renderer from label to label and frame to frame: once
// the longest text has been drawn, drawing text allocates nothing.
struct TextScratch {
    RichTextBuffer runs;
    TextLayout layout;
};

// The label's lines aligned in `rect` (a zero-size rect is a point to centre on), `size` pixels (or
// canvas units) high; the label's colour tints the runs without their own, and `alpha` is the
// opacity of the groups above it.
void DrawText(InterfaceBatch& batch, const CanvasSpace& space, const Fonts& fonts, TextScratch& scratch,
              const TextLabel& label, const Rect& rect, float size, float alpha);

}  // namespace engine::platform
