#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screenPx) const {
    const float byWidth = std::log2(std::max(screenPx.x, 1.0f) / kReferenceResolution.x);
    const float byHeight = std::log2(std::max(screenPx.y, 1.0f) / kReferenceResolution.y);
    const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::GetRootRect(glm::vec2 screenPx) const {
    if (m_RenderMode == RenderMode::WorldSpace) {
        const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
        const glm::vec2 size = rect ? rect->GetSizeDelta() : glm::vec2(100.0f);
        return Rect{-size * 0.5f, size};
    }
    return Rect{glm::vec2(0.0f), screenPx / ScaleFactor(screenPx)};
}

glm::mat4 Canvas::CanvasToWorld() const {
    // Canvas y grows down; the object's +X is the right as seen from a camera in front (on its -Z).
    return GetSceneObject().GetLocalToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));
}

}  // namespace engine
