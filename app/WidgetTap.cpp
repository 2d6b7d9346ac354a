/*
 * Finds a widget's centre in screen pixels from its canvas's layout and plans a scripted tap
 * there; a widget the layout walk does not reach gives no point and no tap.
 */
#include "app/WidgetTap.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIHitTest.h"

namespace app {

std::optional<glm::vec2> ScreenCentreOf(const engine::SceneObject& widget) {
    if (!widget.IsActiveInHierarchy()) return std::nullopt;
    const engine::Canvas* canvas = nullptr;
    for (const engine::SceneObject* at = &widget; at && !canvas; at = at->GetParent())
        canvas = at->GetComponent<engine::Canvas>();
    if (!canvas || canvas->GetRenderMode() != engine::Canvas::RenderMode::ScreenSpace) return std::nullopt;
    const glm::vec2 screen(engine::Input::ScreenSize());
    std::optional<glm::vec2> centre;
    engine::UIHitTest::Walk(*canvas, screen, [&](const engine::UIElement& element) {
        if (&element.object == &widget) centre = element.rect.min + element.rect.size * 0.5f;
    });
    if (!centre) return std::nullopt;
    // The walk's rectangles are in canvas units: min (100, 40) and size (60, 20) give the centre
    // (130, 50), which a scale factor of 2 turns into pixel (260, 100).
    return *centre * canvas->ScaleFactor(screen);
}

bool PlanTap(engine::ScriptedInput& input, const engine::SceneObject& widget) {
    const std::optional<glm::vec2> centre = ScreenCentreOf(widget);
    if (!centre) return false;
    input.Tap(*centre);
    return true;
}

}  // namespace app
