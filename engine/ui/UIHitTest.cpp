/*
 * Finds the element under a screen point. Raycast orders the enabled canvases, returns the first
 * hit among the screen's canvases from the top down, and only then compares world canvases by
 * distance from the camera. Inside one canvas the walk visits elements in drawing order and the
 * last match wins. Group state starts above the canvas and is folded in on the way down. A hit may
 * still lie in a group that is not interactable, which IsInteractable answers separately.
 */
#include "engine/ui/UIHitTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIGroup.h"

namespace engine {

namespace {

std::optional<UIHit> HitCanvas(Canvas& canvas, glm::vec2 canvasPoint, glm::vec2 screenPx) {
    std::optional<UIHit> top;
    UIHitTest::Walk(canvas, screenPx, [&](const UIElement& element) {
        // Only the element's own rectangle is tested, so a child sticking out of its parent can be
        // hit there. Alpha plays no part: an element faded to 0 still takes taps unless a group
        // refuses them.
        if (!element.receivesTaps || !UIHitTest::TakesTaps(element.object) || !element.rect.Contains(canvasPoint))
            return;
        // Later in drawing order is drawn on top, so it wins.
        top = UIHit{const_cast<SceneObject*>(&element.object), &canvas, canvasPoint, element.rect};
    });
    return top;
}

}  // namespace

// Opacities multiply, so 0.5 inside 0.5 gives 0.25, while the flags can only turn off: an inner
// group cannot restore what an outer one refused.
UIHitTest::Inherited UIHitTest::WithGroupOf(const SceneObject& object, Inherited state) {
    if (const UIGroup* group = object.GetComponent<UIGroup>(); group && group->IsEnabled()) {
        state.alpha *= group->GetAlpha();
        state.isInteractable = state.isInteractable && group->IsInteractable();
        state.receivesTaps = state.receivesTaps && group->ReceivesTaps();
    }
    return state;
}

UIHitTest::Inherited UIHitTest::RootState(const Canvas& canvas, glm::vec2 screenPx) {
    Inherited state{canvas.GetRootRect(screenPx), 1.0f, true, true, glm::vec2(1.0f)};
    // Starts at the parent because WalkObject folds in the canvas object's own group; starting at
    // the object would apply its alpha twice.
    for (const SceneObject* above = canvas.GetSceneObject().GetParent(); above; above = above->GetParent())
        state = WithGroupOf(*above, state);
    return state;
}

void UIHitTest::CanvasesInDrawingOrder(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.FindAll(out);
    std::erase_if(out, [](const Canvas* canvas) { return !canvas->IsEnabled(); });
    const auto isBelow = [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->GetRenderMode() == Canvas::RenderMode::WorldSpace;
        const bool bWorld = b->GetRenderMode() == Canvas::RenderMode::WorldSpace;
        // The mode outranks the sort order: a world canvas of order 10 still comes before a screen
        // canvas of order 0. Raycast relies on this split to find where the screen's canvases
        // begin.
        if (aWorld != bWorld) return aWorld;
        return a->GetSortOrder() < b->GetSortOrder();
    };
    // A stable insertion sort: canvases are few, and std::stable_sort would take a buffer every frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* const canvas = out[i];
        size_t at = i;
        // Stops at an equal canvas, so ties keep the order FindAll gave them.
        for (; at > 0 && isBelow(canvas, out[at - 1]); --at) out[at] = out[at - 1];
        out[at] = canvas;
    }
}

std::optional<glm::vec2> UIHitTest::ScreenToWorldCanvas(const Scene& scene, const Canvas& canvas, glm::vec2 screenPoint,
                                                        glm::vec2 screenPx) {
    const Camera* camera = Camera::GetMain(scene);
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPoint, screenPx);
    // In canvas space the plane is z = 0, so the crossing is a single division: origin z -10 and
    // direction z 2 give t = 5. The direction goes in with w = 0 so that the canvas's position
    // does not shift it.
    const glm::mat4 toCanvas = glm::inverse(canvas.CanvasToWorld());
    const glm::vec3 origin = glm::vec3(toCanvas * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toCanvas * glm::vec4(ray.direction, 0.0f));
    // A ray parallel to the plane never meets it, and dividing by its z would blow up.
    if (std::abs(direction.z) < 1e-9f) return std::nullopt;
    const float t = -origin.z / direction.z;
    if (t < 0.0f) return std::nullopt;
    const glm::vec3 point = origin + direction * t;
    return glm::vec2(point.x, point.y);
}

std::optional<UIHit> UIHitTest::Raycast(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screenPx) {
    // The event system asks every frame a pointer is down: the list keeps its room between calls.
    static thread_local std::vector<Canvas*> canvases;
    CanvasesInDrawingOrder(scene, canvases);
    const auto firstScreen = std::find_if(canvases.begin(), canvases.end(), [](const Canvas* canvas) {
        return canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpace;
    });
    // What is drawn last is on top, so the screen's canvases are asked from the last one down.
    for (auto at = canvases.end(); at != firstScreen;) {
        Canvas& canvas = **--at;
        // Pixels become canvas units here: at a scale factor of 3, pixel (300, 600) is point (100,
        // 200).
        if (std::optional<UIHit> hit = HitCanvas(canvas, screenPoint / canvas.ScaleFactor(screenPx), screenPx))
            return hit;
    }
    std::optional<UIHit> worldHit;
    float worldDistance = 0.0f;
    const Camera* camera = Camera::GetMain(scene);
    for (auto at = canvases.begin(); at != firstScreen; ++at) {
        Canvas& canvas = **at;
        const std::optional<glm::vec2> point = ScreenToWorldCanvas(scene, canvas, screenPoint, screenPx);
        // Also covers a missing camera, which yields no point, so the camera is not null where the
        // distance is taken.
        if (!point) continue;
        if (std::optional<UIHit> hit = HitCanvas(canvas, *point, screenPx)) {
            const float distance =
                glm::distance(camera->GetSceneObject().GetPosition(), canvas.GetSceneObject().GetPosition());
            // Distance runs to the canvas object's position, not to the point hit; on a tie the
            // canvas earlier in drawing order stays.
            if (!worldHit || distance < worldDistance) {
                worldHit = hit;
                worldDistance = distance;
            }
        }
    }
    return worldHit;
}

bool UIHitTest::TakesTaps(const SceneObject& object) {
    auto isOn = [](const Component* component) { return component && component->IsEnabled(); };
    return isOn(object.GetComponent<Image>()) || isOn(object.GetComponent<Button>()) ||
           isOn(object.GetComponent<Slider>());
}

bool UIHitTest::IsInteractable(const SceneObject& object) {
    // Climbs past the canvas to the scene root, so a group above the canvas counts too.
    for (const SceneObject* at = &object; at; at = at->GetParent()) {
        if (const UIGroup* group = at->GetComponent<UIGroup>(); group && group->IsEnabled() && !group->IsInteractable())
            return false;
    }
    return true;
}

}  // namespace engine
