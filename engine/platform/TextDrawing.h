// Texts of the interface and of the world (3D labels), laid out from their rich-text runs and
// drawn into the interface batch.
#pragma once

#include "engine/platform/InterfaceBatch.h"
#include "engine/ui/RectTransform.h"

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

// One line centred in `rect`, `size` pixels (or canvas units) high; the label's colour tints the
// runs without their own, and `alpha` is the opacity of the groups above it.
void DrawText(InterfaceBatch& batch, const CanvasSpace& space, const Fonts& fonts, const TextLabel& label,
              const Rect& rect, float size, float alpha);

}  // namespace engine::platform
