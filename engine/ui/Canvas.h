// The root of an interface layout. A screen-space canvas covers the window and lays out in a
// 1080 x 1920 reference resolution scaled to the window (matching width and height by
// m_MatchWidthOrHeight in log space, so a wider or taller phone keeps the layout's proportions). A
// world-space canvas is a rectangle in the scene (the cinema rooms' buttons): its RectTransform's size
// in canvas units, one unit being one world unit times the object's scale, centred on the object and
// facing its -Z (towards a camera that looks down +Z at it).
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };
    ENGINE_ENUM_VALUES(RenderMode, {"ScreenSpace", RenderMode::ScreenSpace}, {"WorldSpace", RenderMode::WorldSpace})
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    void Reflect(Reflector& r) override {
        r.Field("m_RenderMode", m_RenderMode);
        r.Field("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
        r.Field("m_SortOrder", m_SortOrder);
    }

    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    int GetSortOrder() const { return m_SortOrder; }
    void SetSortOrder(int sortOrder) { m_SortOrder = sortOrder; }

    // Screen pixels per canvas unit for a screen-space canvas on that screen.
    float ScaleFactor(glm::vec2 screenPx) const;
    // The canvas's own rectangle in canvas units: the scaled screen, or the world canvas's size.
    Rect GetRootRect(glm::vec2 screenPx) const;
    // World-space canvases: canvas units (top-left origin, y down) to world space.
    glm::mat4 CanvasToWorld() const;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpace;
    float m_MatchWidthOrHeight = 0.5f;
    int32_t m_SortOrder = 0;
};

}  // namespace engine
