// Texts of the interface and of the world (3D labels), laid out from their rich-text runs and
// drawn into the interface batch.
#pragma once

#include "engine/platform/InterfaceBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class TextLabel;
}

namespace engine::platform {

class FontAtlas;

struct Fonts {
    const FontAtlas* regular = nullptr;
    const FontAtlas* bold = nullptr;
    // The icons of "<sprite=N>": one row of square cells, N counted from the left; 0 when the atlas
    // image is missing, and icons then draw as plain discs.
    unsigned spriteTexture = 0;
    int spriteColumns = 0;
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
