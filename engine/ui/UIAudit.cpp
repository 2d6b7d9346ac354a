/*
 * Checks the interface as it would look on a screen of a given size. Collector goes through the
 * canvases in drawing order and records widgets and covering surfaces in one list, with Projection
 * turning canvas rectangles into screen pixels so that entries from different canvases compare
 * directly. Widgets then drops the entries that are off the screen or hidden by a later surface,
 * and Overlaps tests what remains pair by pair. Nothing is kept between calls: each one collects
 * the scene again.
 */
#include "engine/ui/UIAudit.h"

#include <algorithm>
#include <array>
#include <optional>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIHitTest.h"
#include "engine/ui/UIOverlapAllowed.h"

namespace engine {

namespace {

// Below this a widget is not seen; at or above the second an image hides what it covers; a
// full-screen layer this visible dims what lies under it out of play.
constexpr float kSeenAlpha = 0.01f;
constexpr float kOpaqueAlpha = 0.9f;
constexpr float kDimAlpha = 0.2f;
// Rectangles touching or sharing a rounding pixel do not overlap.
constexpr float kOverlapPx = 1.0f;

// Null counts as off, so the result of a component lookup can be passed straight in.
bool IsOn(const Component* component) {
    return component && component->IsEnabled();
}

// Canvas units to screen pixels, for one canvas.
struct Projection {
    // Chooses which fields matter: scale alone for a screen canvas, canvasToClip and screen for a
    // world one.
    bool isWorld = false;
    float scale = 1.0f;
    glm::mat4 canvasToClip{1.0f};
    glm::vec2 screen{1.0f};

    // The screen rectangle round a canvas rectangle; none when part of it lies behind the eye.
    std::optional<Rect> ToScreen(const Rect& rect) const {
        // With a scale of 2, a rectangle at (10, 20) of size (100, 50) becomes one at (20, 40) of
        // size (200, 100).
        if (!isWorld) return Rect{rect.min * scale, rect.size * scale};
        glm::vec2 low(1e30f), high(-1e30f);
        const std::array<glm::vec2, 4> corners{
            rect.min, {rect.Max().x, rect.min.y}, rect.Max(), {rect.min.x, rect.Max().y}};
        // A tilted canvas turns the rectangle into a general quadrilateral, so all four corners
        // are projected and their extremes kept.
        for (glm::vec2 corner : corners) {
            const glm::vec4 clip = canvasToClip * glm::vec4(corner, 0.0f, 1.0f);
            // Dividing by a w near zero or below it would throw the corner far off or mirror it,
            // so one such corner gives up the whole rectangle.
            if (clip.w <= 1e-6f) return std::nullopt;
            // Clip space has y up and the screen has y down, hence the flipped sign: on a 1000 by
            // 2000 screen, (0.5, 0.5) after the division lands at (750, 500).
            const glm::vec2 at{(clip.x / clip.w * 0.5f + 0.5f) * screen.x, (0.5f - clip.y / clip.w * 0.5f) * screen.y};
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return Rect{low, high - low};
    }
};

// The inner rectangle may stick out by a pixel on each side: a layer from 0.5 to 1079.5 still
// covers a screen 1080 wide.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.min.x >= outer.min.x - kOverlapPx && inner.min.y >= outer.min.y - kOverlapPx &&
           inner.Max().x <= outer.Max().x + kOverlapPx && inner.Max().y <= outer.Max().y + kOverlapPx;
}

// An object counts as within itself. A null root matches nothing, because the climb ends before
// comparing against null.
bool IsWithin(const SceneObject& object, const SceneObject* root) {
    for (const SceneObject* at = &object; at; at = at->GetParent())
        if (at == root) return true;
    return false;
}

// Whether a mark on `object` or above it lets it lie over `other`.
bool IsAllowed(const SceneObject& object, const SceneObject& other) {
    // Works in one direction only, so the caller asks again with the objects swapped. A disabled
    // mark is passed over and the climb goes on.
    for (const SceneObject* at = &object; at; at = at->GetParent()) {
        const UIOverlapAllowed* mark = at->GetComponent<UIOverlapAllowed>();
        if (IsOn(mark) && IsWithin(other, mark->GetWith())) return true;
    }
    return false;
}

// What drawing the interface puts down, in order: widgets, and the surfaces that may hide them.
struct Drawn {
    UIWidget widget;
    bool isWidget = false;
    bool isDim = false;     // a visible layer over the whole screen
    bool isOpaque = false;  // an opaque image over its rectangle
    size_t order = 0;       // an element's image and its own text share one
};

class Collector {
public:
    Collector(const Scene& scene, glm::vec2 screenPx, const TextMetrics& metrics)
        : m_Scene(scene), m_ScreenPx(screenPx), m_Metrics(metrics) {}

    std::vector<Drawn> Collect() {
        std::vector<Canvas*> canvases;
        UIHitTest::CanvasesInDrawingOrder(m_Scene, canvases);
        const Camera* camera = Camera::GetMain(m_Scene);
        // The identity is only a filler: without a camera the world canvases are skipped below,
        // and nothing else reads this matrix.
        const glm::mat4 viewProjection =
            camera ? camera->GetProjectionMatrix(m_ScreenPx.x / m_ScreenPx.y) * camera->GetViewMatrix()
                   : glm::mat4(1.0f);
        for (const Canvas* canvas : canvases) {
            Projection projection;
            projection.screen = m_ScreenPx;
            if (canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) {
                if (!camera) continue;
                projection.isWorld = true;
                projection.canvasToClip = viewProjection * canvas->CanvasToWorld();
            } else {
                projection.scale = canvas->ScaleFactor(m_ScreenPx);
            }
            UIHitTest::Walk(*canvas, m_ScreenPx, [&](const UIElement& element) { Visit(element, projection); });
        }
        // A member is not moved out by a plain return, so this avoids a copy. It also empties the
        // list, so a Collector serves one Collect.
        return std::move(m_Drawn);
    }

private:
    void Visit(const UIElement& element, const Projection& projection) {
        if (element.alpha < kSeenAlpha) return;
        const std::optional<Rect> area = projection.ToScreen(element.rect);
        if (!area) return;
        // Counts on across canvases, so a later canvas's surfaces can hide an earlier one's
        // widgets.
        const size_t order = m_Order++;
        const SceneObject& object = element.object;
        const bool coversScreen = Contains(*area, Rect{glm::vec2(0.0f), m_ScreenPx});
        const Image* image = object.GetComponent<Image>();
        // The image's own alpha times the element's: 0.95 under 0.9 gives 0.855, too faint to hide
        // anything.
        const float imageAlpha = IsOn(image) ? image->GetColor().a * element.alpha : 0.0f;
        if (coversScreen) {
            // A layer: never a widget, and a dim one puts what lies under it out of play.
            if (imageAlpha >= kDimAlpha) m_Drawn.push_back(Drawn{{&object, *area}, false, true, false, order});
            return;
        }
        if (imageAlpha >= kOpaqueAlpha) m_Drawn.push_back(Drawn{{&object, *area}, false, false, true, order});
        const bool isControl = IsOn(object.GetComponent<Button>()) || IsOn(object.GetComponent<Toggle>()) ||
                               IsOn(object.GetComponent<Slider>());
        // Separate from the surface entry above: a button with an opaque image is both a widget
        // and a cover for what was drawn before it.
        if (isControl) m_Drawn.push_back(Drawn{{&object, *area}, true, false, false, order});
        if (std::optional<UIWidget> text = Text(element, projection))
            m_Drawn.push_back(Drawn{*text, true, false, false, order});
    }

    std::optional<UIWidget> Text(const UIElement& element, const Projection& projection) {
        const TextLabel* label = element.object.GetComponent<TextLabel>();
        // TextLabel3D derives from TextLabel but is sized in world units at its own transform, so
        // the canvas rectangle does not apply to it.
        if (!IsOn(label) || dynamic_cast<const TextLabel3D*>(label)) return std::nullopt;
        if (label->GetText().empty() || label->GetColor().a * element.alpha < kSeenAlpha) return std::nullopt;
        const float size = label->GetFontSize() * element.scale.y;
        ParseRichText(label->GetText(), m_Runs);
        const TextLayoutSettings settings = TextLayoutSettings::Of(*label, element.rect, size);
        m_Layout.Build(m_Runs.Runs(), settings, m_Metrics);
        // Needs the same settings as Build, since the pens were placed with their size. A text of
        // spaces alone has no items, so it yields no widget.
        const std::optional<Rect> bounds = m_Layout.Bounds(settings, m_Metrics);
        if (!bounds) return std::nullopt;
        const std::optional<Rect> onScreen = projection.ToScreen(*bounds);
        if (!onScreen) return std::nullopt;
        // The height of a line of that size where the text stands.
        const std::optional<Rect> line = projection.ToScreen(Rect{bounds->min, {0.0f, size}});
        UIWidget widget{&element.object, *onScreen, true, line ? line->size.y : 0.0f};
        return widget;
    }

    const Scene& m_Scene;
    glm::vec2 m_ScreenPx;
    const TextMetrics& m_Metrics;
    std::vector<Drawn> m_Drawn;
    size_t m_Order = 0;
    RichTextBuffer m_Runs;
    TextLayout m_Layout;
};

// Strict comparisons: a rectangle that ends exactly at the screen's edge is off it.
bool IsOnScreen(const Rect& rect, glm::vec2 screenPx) {
    return rect.Max().x > 0.0f && rect.Max().y > 0.0f && rect.min.x < screenPx.x && rect.min.y < screenPx.y;
}

// Whether something drawn after `drawn` hides it whole.
bool IsHidden(const std::vector<Drawn>& all, const Drawn& drawn) {
    for (const Drawn& cover : all) {
        // Skips the element's own image too, which shares its order; otherwise an opaque
        // background would hide the caption on the same object.
        if (cover.order <= drawn.order) continue;
        // No rectangle test is needed, as Visit sets isDim only on layers that cover the screen.
        if (cover.isDim) return true;
        // An opaque child, such as a button's face, is part of the widget and does not hide it.
        // One image must cover the whole widget; two halves do not add up.
        if (cover.isOpaque && !IsWithin(*cover.widget.object, drawn.widget.object) &&
            Contains(cover.widget.screen, drawn.widget.screen))
            return true;
    }
    return false;
}

// A rectangle wholly outside comes out with zero size on that axis, not a negative one.
Rect ClipToScreen(const Rect& rect, glm::vec2 screenPx) {
    const glm::vec2 low = glm::max(rect.min, glm::vec2(0.0f));
    const glm::vec2 high = glm::min(rect.Max(), screenPx);
    return Rect{low, glm::max(high - low, glm::vec2(0.0f))};
}

// Spans 0 to 100 and 99 to 200 share one pixel and do not count; starting the second at 98 makes
// them overlap, if the other axis does too.
bool Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.Max(), b.Max());
    return high.x - low.x > kOverlapPx && high.y - low.y > kOverlapPx;
}

}  // namespace

std::vector<UIWidget> UIAudit::Widgets(const Scene& scene, glm::vec2 screenPx, const TextMetrics& metrics) {
    // The full list is needed, because the surfaces that hide widgets are entries of their own and
    // may come later.
    const std::vector<Drawn> drawn = Collector(scene, screenPx, metrics).Collect();
    std::vector<UIWidget> widgets;
    for (const Drawn& entry : drawn) {
        if (!entry.isWidget || !IsOnScreen(entry.widget.screen, screenPx) || IsHidden(drawn, entry)) continue;
        widgets.push_back(entry.widget);
    }
    return widgets;
}

std::vector<UIOverlap> UIAudit::Overlaps(const Scene& scene, glm::vec2 screenPx, const TextMetrics& metrics) {
    const std::vector<UIWidget> widgets = Widgets(scene, screenPx, metrics);
    std::vector<UIOverlap> overlaps;
    for (size_t i = 0; i < widgets.size(); ++i) {
        // Starting past i visits each pair once and keeps the earlier drawn widget first.
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            const SceneObject& a = *widgets[i].object;
            const SceneObject& b = *widgets[j].object;
            // A control and its own text share an object, and a caption usually sits under its
            // button, so neither is a clash.
            if (&a == &b || IsWithin(a, &b) || IsWithin(b, &a)) continue;
            // Clipped first, so that widgets meeting only beyond the screen's edge are not
            // reported.
            if (!Intersect(ClipToScreen(widgets[i].screen, screenPx), ClipToScreen(widgets[j].screen, screenPx)))
                continue;
            if (IsAllowed(a, b) || IsAllowed(b, a)) continue;
            overlaps.push_back(UIOverlap{&a, &b});
        }
    }
    return overlaps;
}

std::string UIAudit::PathOf(const SceneObject& object) {
    std::string path = object.GetName();
    // Climbs from the parent to the root, putting each name in front, so the root ends up first.
    for (const SceneObject* at = object.GetParent(); at; at = at->GetParent()) path = at->GetName() + "/" + path;
    return path;
}

}  // namespace engine
