// Which interface element lies under a screen point: the layout walk shared by the hit test and the
// renderer, across every canvas (screen-space ones by sort order, above world-space ones, which the
// camera's ray reaches). An element takes taps when it is an Image or a control (button, toggle,
// slider) on an active object and no UIGroup above it refuses taps; a group that is not interactable
// still takes the tap (the panel blocks the world) but its controls do nothing.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;
class SceneObject;

struct UIHit {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 canvasPoint{0.0f};  // the point in the canvas's units
    Rect rect;                    // the element's rectangle in canvas units
};

// What the walk knows about an element when it reaches it.
struct UIElement {
    const SceneObject& object;
    Rect rect;
    float alpha;  // product of the groups above and the object's own group
    bool isInteractable;
    bool receivesTaps;
};

class UIHitTest {
public:
    // Visits the canvas's active elements in drawing order (parents before children, siblings in
    // order), skipping nested canvases, which are roots of their own.
    static void Walk(const Canvas& canvas, glm::vec2 screenPx, const std::function<void(const UIElement&)>& visit);

    // The topmost element taking taps under `screenPoint` (pixels, top-left origin).
    static std::optional<UIHit> Raycast(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screenPx);
    static bool IsPointerOverUI(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screenPx) {
        return Raycast(scene, screenPoint, screenPx).has_value();
    }
    // Where a screen point meets a world-space canvas's plane, in canvas units; none when the camera
    // looks past it or there is no camera.
    static std::optional<glm::vec2> ScreenToWorldCanvas(const Scene& scene, const Canvas& canvas, glm::vec2 screenPoint,
                                                        glm::vec2 screenPx);
    // Whether every group above the element (its own included) is interactable.
    static bool IsInteractable(const SceneObject& object);
};

}  // namespace engine
