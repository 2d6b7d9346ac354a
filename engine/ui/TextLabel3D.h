// A text label placed in the world, drawn at its object's transform (the floating amounts of the
// coin pop-ups). The same text data as an interface label, with the font size in world units.
#pragma once

#include "engine/ui/TextLabel.h"

namespace engine {

class TextLabel3D : public TextLabel {
    ENGINE_COMPONENT(TextLabel3D)
public:
    TextLabel3D() { SetFontSize(1.0f); }
};

}  // namespace engine
