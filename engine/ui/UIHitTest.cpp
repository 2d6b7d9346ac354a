#include "engine/ui/UIHitTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIGroup.h"

namespace engine {

namespace {

struct Inherited {
    Rect rect;
    float alpha;
    bool isInteractable;
    bool receivesTaps;
};

void WalkObject(const SceneObject& object, const Inherited& parent, bool isRoot,
                const std::function<void(const UIElement&)>& visit) {
    if (!object.IsActiveSelf()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    Inherited own = parent;
    if (!isRoot) {
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) own.rect = rect->ComputeRect(parent.rect);
    }
    if (const UIGroup* group = object.GetComponent<UIGroup>(); group && group->IsEnabled()) {
        own.alpha *= group->GetAlpha();
        own.isInteractable = own.isInteractable && group->IsInteractable();
        own.receivesTaps = own.receivesTaps && group->ReceivesTaps();
    }
    visit(UIElement{object, own.rect, own.alpha, own.isInteractable, own.receivesTaps});
    for (size_t i = 0; i < object.GetChildCount(); ++i) WalkObject(object.GetChild(i), own, false, visit);
}

bool TakesTaps(const SceneObject& object) {
    auto isOn = [](const Component* component) { return component && component->IsEnabled(); };
    return isOn(object.GetComponent<Image>()) || isOn(object.GetComponent<Button>()) ||
           isOn(object.GetComponent<Slider>());
}

std::optional<UIHit> HitCanvas(Canvas& canvas, glm::vec2 canvasPoint, glm::vec2 screenPx) {
    std::optional<UIHit> top;
    UIHitTest::Walk(canvas, screenPx, [&](const UIElement& element) {
        if (!element.receivesTaps || !TakesTaps(element.object) || !element.rect.Contains(canvasPoint)) return;
        // Later in drawing order is drawn on top, so it wins.
        top = UIHit{const_cast<SceneObject*>(&element.object), &canvas, canvasPoint, element.rect};
    });
    return top;
}

}  // namespace

void UIHitTest::Walk(const Canvas& canvas, glm::vec2 screenPx, const std::function<void(const UIElement&)>& visit) {
    const SceneObject& root = canvas.GetSceneObject();
    if (!root.IsActiveInHierarchy() || !canvas.IsEnabled()) return;
    // Groups above the canvas still count: a view may fade a whole canvas.
    Inherited start{canvas.GetRootRect(screenPx), 1.0f, true, true};
    for (const SceneObject* above = root.GetParent(); above; above = above->GetParent()) {
        if (const UIGroup* group = above->GetComponent<UIGroup>(); group && group->IsEnabled()) {
            start.alpha *= group->GetAlpha();
            start.isInteractable = start.isInteractable && group->IsInteractable();
            start.receivesTaps = start.receivesTaps && group->ReceivesTaps();
        }
    }
    WalkObject(root, start, true, visit);
}

std::optional<glm::vec2> UIHitTest::ScreenToWorldCanvas(const Scene& scene, const Canvas& canvas, glm::vec2 screenPoint,
                                                        glm::vec2 screenPx) {
    const Camera* camera = Camera::GetMain(scene);
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPoint, screenPx);
    const glm::mat4 toCanvas = glm::inverse(canvas.CanvasToWorld());
    const glm::vec3 origin = glm::vec3(toCanvas * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toCanvas * glm::vec4(ray.direction, 0.0f));
    if (std::abs(direction.z) < 1e-9f) return std::nullopt;
    const float t = -origin.z / direction.z;
    if (t < 0.0f) return std::nullopt;
    const glm::vec3 point = origin + direction * t;
    return glm::vec2(point.x, point.y);
}

std::optional<UIHit> UIHitTest::Raycast(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screenPx) {
    // The event system asks every frame a pointer is down: the lists keep their room between calls.
    static thread_local std::vector<Canvas*> canvases, screenCanvases;
    canvases.clear();
    screenCanvases.clear();
    scene.FindAll(canvases);
    std::optional<UIHit> worldHit;
    float worldDistance = 0.0f;
    const Camera* camera = Camera::GetMain(scene);
    for (Canvas* canvas : canvases) {
        if (!canvas->IsEnabled()) continue;
        if (canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpace) {
            screenCanvases.push_back(canvas);
            continue;
        }
        const std::optional<glm::vec2> point = ScreenToWorldCanvas(scene, *canvas, screenPoint, screenPx);
        if (!point) continue;
        if (std::optional<UIHit> hit = HitCanvas(*canvas, *point, screenPx)) {
            const float distance = glm::distance(camera->GetSceneObject().GetPosition(), canvas->GetSceneObject().GetPosition());
            if (!worldHit || distance < worldDistance) {
                worldHit = hit;
                worldDistance = distance;
            }
        }
    }
    // Among equal sort orders the later canvas draws on top, so it is asked first.
    std::reverse(screenCanvases.begin(), screenCanvases.end());
    std::stable_sort(screenCanvases.begin(), screenCanvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->GetSortOrder() > b->GetSortOrder(); });
    for (Canvas* canvas : screenCanvases) {
        if (std::optional<UIHit> hit = HitCanvas(*canvas, screenPoint / canvas->ScaleFactor(screenPx), screenPx))
            return hit;
    }
    return worldHit;
}

bool UIHitTest::IsInteractable(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->GetParent()) {
        if (const UIGroup* group = at->GetComponent<UIGroup>(); group && group->IsEnabled() && !group->IsInteractable())
            return false;
    }
    return true;
}

}  // namespace engine
