/*
 * Turns the frame's primary pointer and two keys into calls on buttons and sliders. Update handles
 * the keys first, then RoutePointer finds the control under a new touch by a raycast and a climb
 * through the parents, and remembers it in m_PressedButton or m_DraggedSlider until the touch ends
 * or is cancelled. The later phases act on the remembered control, whatever lies under the finger
 * by then. The back key goes another way: FindBackControl walks the screen-space canvases, and
 * Update presses and releases the button it finds within one frame.
 */
#include "engine/ui/EventSystem.h"

#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBackControl.h"
#include "engine/ui/UIHitTest.h"

namespace engine {

namespace {

// Climbs from the hit object to its canvas, so a tap on a label or icon reaches the control that
// holds it. A disabled component is passed over and the climb goes on; the canvas's own object is
// still looked at before the climb stops.
template <class T>
T* FindUp(SceneObject* object) {
    for (SceneObject* at = object; at; at = at->GetParent()) {
        if (T* found = at->GetComponent<T>(); found && found->IsEnabled()) return found;
        if (at->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

glm::vec2 ScreenSize() {
    return glm::vec2(Input::ScreenSize());
}

// Compares addresses while climbing from a fresh raycast hit, so a child of the control counts as
// the control, and another element hit in its place does not.
bool IsOver(const Scene& scene, const Object* control, glm::vec2 point) {
    const std::optional<UIHit> hit = UIHitTest::Raycast(scene, point, ScreenSize());
    if (!hit) return false;
    for (SceneObject* at = hit->object; at; at = at->GetParent()) {
        for (size_t i = 0; i < at->GetComponentCount(); ++i)
            if (&at->GetComponentAt(i) == control) return true;
        if (at->GetComponent<Canvas>()) break;
    }
    return false;
}

// The slider's rectangle is found again through the layout walk, so it follows a layout that moves.
void DragSlider(const Scene& scene, Slider& slider, glm::vec2 screenPoint) {
    const SceneObject& object = slider.GetSceneObject();
    const Canvas* canvas = nullptr;
    for (const SceneObject* at = &object; at && !canvas; at = at->GetParent()) canvas = at->GetComponent<Canvas>();
    if (!canvas) return;
    // A screen-space canvas needs only a division by its scale: at scale 2, screen x 300 is canvas
    // x 150. A world canvas may yield no point, and the slider then keeps its value.
    const std::optional<glm::vec2> point =
        canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpace
            ? std::optional(screenPoint / canvas->ScaleFactor(ScreenSize()))
            : UIHitTest::ScreenToWorldCanvas(scene, *canvas, screenPoint, ScreenSize());
    if (!point) return;
    UIHitTest::Walk(*canvas, ScreenSize(), [&](const UIElement& element) {
        // The width test also guards the division below. With the left edge at 100 and a width of
        // 200, a point at 150 gives 0.25; beyond the ends the fraction passes 0 or 1 and is handed
        // on as it is.
        if (&element.object != &object || element.rect.size.x <= 0.0f) return;
        slider.SetNormalizedValue((point->x - element.rect.min.x) / element.rect.size.x);
    });
}

}  // namespace

// Later elements in drawing order replace earlier ones, so the last back control standing is the
// answer.
Button* EventSystem::FindBackControl(const Scene& scene) {
    static thread_local std::vector<Canvas*> canvases;
    UIHitTest::CanvasesInDrawingOrder(scene, canvases);
    const glm::vec2 screen = ScreenSize();
    const Rect whole{glm::vec2(0.0f), screen};
    Button* top = nullptr;
    for (const Canvas* canvas : canvases) {
        if (canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpace) continue;
        const float scale = canvas->ScaleFactor(screen);
        UIHitTest::Walk(*canvas, screen, [&](const UIElement& element) {
            if (!element.receivesTaps || element.alpha <= 0.0f) return;
            const SceneObject& object = element.object;
            const Rect area{element.rect.min * scale, element.rect.size * scale};
            // Shrinking the screen by one pixel a side lets a layer count as full despite
            // rounding: on 1080 by 1920 it must contain (1, 1) and (1079, 1919).
            const bool isLayer = area.Contains(whole.min + 1.0f) && area.Contains(whole.Max() - 1.0f);
            // A full-screen layer that takes taps hides the back controls found beneath it. This
            // comes before the element's own mark is read, so such a layer can itself be the back
            // control.
            if (isLayer && UIHitTest::TakesTaps(object)) top = nullptr;
            const UIBackControl* mark = object.GetComponent<UIBackControl>();
            Button* button = object.GetComponent<Button>();
            if (mark && mark->IsEnabled() && button && button->IsEnabled() && button->IsInteractable() &&
                element.isInteractable)
                top = button;
        });
    }
    return top;
}

void EventSystem::Update() {
    const Scene* scene = GetScene();
    if (!scene) return;
    if (Input::GetKeyDown(Key::F11)) Application::SetFullscreen(!Application::IsFullscreen());
    // While a finger holds a button the back key is ignored: that button is the finger's.
    if (Input::GetKeyDown(Key::Escape) && !m_PressedButton.Get()) {
        if (Button* back = FindBackControl(*scene)) {
            back->Press();
            back->Release(true);
        }
    }
    RoutePointer(*scene);
}

void EventSystem::RoutePointer(const Scene& scene) {
    const std::optional<Touch> pointer = Input::GetPrimaryPointer();
    if (!pointer) return;
    switch (pointer->phase) {
        case TouchPhase::Began: {
            const std::optional<UIHit> hit = UIHitTest::Raycast(scene, pointer->position, ScreenSize());
            if (!hit || !UIHitTest::IsInteractable(*hit->object)) return;
            if (Button* button = FindUp<Button>(hit->object); button && button->IsInteractable()) {
                m_PressedButton = button;
                button->Press();
            } else if (Slider* slider = FindUp<Slider>(hit->object); slider && slider->IsInteractable()) {
                // No return here: the drag below runs in this same frame, so the slider goes to
                // the touched point at once.
                m_DraggedSlider = slider;
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // The reference stays after Leave, so the back key remains ignored and Release still
            // comes when the touch ends.
            if (Button* button = m_PressedButton.Get();
                button && button->IsPressed() && !IsOver(scene, button, pointer->position))
                button->Leave();
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (Button* button = m_PressedButton.Get()) {
                // A cancelled touch is never over the button, wherever it was last seen.
                const bool isOver = pointer->phase == TouchPhase::Ended && IsOver(scene, button, pointer->position);
                button->Release(isOver);
            }
            m_PressedButton = nullptr;
            break;
    }
    // Being over the slider is not asked, so a drag goes on outside its rectangle; the final
    // position is applied before the reference is dropped.
    if (Slider* slider = m_DraggedSlider.Get()) {
        DragSlider(scene, *slider, pointer->position);
        if (pointer->phase == TouchPhase::Ended || pointer->phase == TouchPhase::Canceled) m_DraggedSlider = nullptr;
    }
}

// The held button gets Leave, since the end of the touch can no longer reach it through this
// component.
void EventSystem::OnDestroy() {
    if (Button* button = m_PressedButton.Get()) button->Leave();
}

}  // namespace engine
