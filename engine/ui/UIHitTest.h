// Which interface element lies under a screen point: the layout walk shared by the hit test and the
// renderer, across every canvas (screen-space ones by sort order, above world-space ones, which the
// camera's ray reaches). An element takes taps when it is an Image or a control (button, toggle,
// slider) on an active object and no UIGroup above it refuses taps; a group that is not interactable
// still takes the tap (the panel blocks the world) but its controls do nothing.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFitToText.h"

namespace engine {

class Scene;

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
    glm::vec2 scale;  // product of the objects' own scales from the canvas down (text grows with it)
};

class UIHitTest {
public:
    // Visits the canvas's active elements in drawing order (parents before children, siblings in
    // order), skipping nested canvases, which are roots of their own. A template, so that the
    // renderer's and the event system's visitors run every frame without a heap-held closure.
    template <class Visit>
    static void Walk(const Canvas& canvas, glm::vec2 screenPx, Visit&& visit);
    // The enabled canvases in drawing order, into `out` (cleared first): world-space ones under the
    // screen's, each kind by sort order, equal orders in creation order. Later draws on top.
    static void CanvasesInDrawingOrder(const Scene& scene, std::vector<Canvas*>& out);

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
    // Whether the element takes taps where it lies: an image or a control, enabled.
    static bool TakesTaps(const SceneObject& object);

private:
    // What an element takes from the groups above it.
    struct Inherited {
        Rect rect;
        float alpha;
        bool isInteractable;
        bool receivesTaps;
        glm::vec2 scale;
    };
    // `state` with the object's own enabled group folded in.
    static Inherited WithGroupOf(const SceneObject& object, Inherited state);
    // The canvas's rectangle with every group above the canvas: a view may fade a whole canvas.
    static Inherited RootState(const Canvas& canvas, glm::vec2 screenPx);
    template <class Visit>
    static void WalkObject(const SceneObject& object, const Inherited& parent, bool isRoot, Visit& visit);
};

template <class Visit>
void UIHitTest::Walk(const Canvas& canvas, glm::vec2 screenPx, Visit&& visit) {
    const SceneObject& root = canvas.GetSceneObject();
    if (!root.IsActiveInHierarchy() || !canvas.IsEnabled()) return;
    WalkObject(root, RootState(canvas, screenPx), true, visit);
}

template <class Visit>
void UIHitTest::WalkObject(const SceneObject& object, const Inherited& parent, bool isRoot, Visit& visit) {
    if (!object.IsActiveSelf()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    Inherited own = parent;
    if (!isRoot) {
        // The canvas's own scale belongs to the world canvas's placement, not to its layout.
        glm::vec2 ownScale(object.GetLocalScale());
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            ownScale *= rect->FitScale(parent.rect, parent.scale, ownScale);
            own.rect = rect->ComputeRect(parent.rect, parent.scale, ownScale);
            if (const UIFitToText* fit = object.GetComponent<UIFitToText>())
                own.rect = fit->Fit(own.rect, rect->GetPivot(), parent.scale * ownScale);
        }
        own.scale = parent.scale * ownScale;
    }
    own = WithGroupOf(object, own);
    visit(UIElement{object, own.rect, own.alpha, own.isInteractable, own.receivesTaps, own.scale});
    for (size_t i = 0; i < object.GetChildCount(); ++i) WalkObject(object.GetChild(i), own, false, visit);
}

}  // namespace engine
