// What a player sees of the interface, checked: the widgets on the screen, where two of them lie on
// one another, and how large their text is. The tools' layout checks read it (the runner's `ui
// overlaps`, `ui texts`); nothing in a frame does.
//
// A widget is a tappable control (button, toggle, slider) or a text label with something to show,
// in every canvas, with its rectangle on the screen in pixels: a world canvas's is projected through
// the main camera, a text's is what its glyphs cover (a caption that runs past its rectangle shows
// so). Layers that cover the whole screen (a popup's dim, a panel's backdrop) are not widgets, and a
// widget is hidden, so not counted, when something drawn after it covers it whole: a visible
// full-screen layer, or an opaque image outside its own subtree.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Scene;

struct UIWidget {
    const SceneObject* object = nullptr;
    Rect screen;          // pixels, top-left origin, clipped to nothing: it may reach past the screen
    bool isText = false;  // else a control
    float textPx = 0.0f;  // a text's font size on the screen, in pixels
};

struct UIOverlap {
    const SceneObject* first = nullptr;  // drawn first
    const SceneObject* second = nullptr;
};

class UIAudit {
public:
    // The visible widgets on a screen of `screenPx`, in drawing order (world canvases first), the
    // hidden ones left out. Widgets wholly off the screen are left out too.
    static std::vector<UIWidget> Widgets(const Scene& scene, glm::vec2 screenPx, const TextMetrics& metrics);
    // Every pair of those whose rectangles share more than a pixel each way on the screen, unless one
    // holds the other or an `UIOverlapAllowed` mark on one of them (or above it) allows the other.
    static std::vector<UIOverlap> Overlaps(const Scene& scene, glm::vec2 screenPx, const TextMetrics& metrics);
    // "Canvas/Panel/Buy": the object's path from its root, for messages.
    static std::string PathOf(const SceneObject& object);
};

}  // namespace engine
