#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Rect RectTransform::Place(const Rect& parent, glm::vec2 parentScale, glm::vec2 ownScale) const {
    const glm::vec2 anchorLow = parent.min + m_AnchorMin * parent.size;
    const glm::vec2 anchorHigh = parent.min + m_AnchorMax * parent.size;
    // Offsets are in the parent's own units, which the parent's scale stretches.
    const glm::vec2 size = (anchorHigh - anchorLow) + m_SizeDelta * parentScale;
    const glm::vec2 pivot = anchorLow + m_Pivot * (anchorHigh - anchorLow) + m_AnchoredPosition * parentScale;
    // The element's own scale grows or shrinks it about its pivot.
    const glm::vec2 scaled = size * ownScale;
    return Rect{pivot - m_Pivot * scaled, scaled};
}

Rect RectTransform::FitArea(const Rect& parent, glm::vec2 parentScale) const {
    const glm::vec2 low = glm::vec2(m_FitMargins.x, m_FitMargins.y) * parentScale;
    const glm::vec2 high = glm::vec2(m_FitMargins.z, m_FitMargins.w) * parentScale;
    return Rect{parent.min + low, glm::max(parent.size - low - high, glm::vec2(0.0f))};
}

Rect RectTransform::ComputeRect(const Rect& parent, glm::vec2 parentScale, glm::vec2 ownScale) const {
    Rect rect = Place(parent, parentScale, ownScale);
    if (!m_FitInParent) return rect;
    // Slid in from whichever edge it crosses; the far edge wins only when it cannot fit anyway.
    const Rect area = FitArea(parent, parentScale);
    for (int axis = 0; axis < 2; ++axis) {
        rect.min[axis] = std::min(rect.min[axis], area.Max()[axis] - rect.size[axis]);
        rect.min[axis] = std::max(rect.min[axis], area.min[axis]);
    }
    return rect;
}

float RectTransform::FitScale(const Rect& parent, glm::vec2 parentScale, glm::vec2 ownScale) const {
    if (!m_FitInParent) return 1.0f;
    const glm::vec2 size = Place(parent, parentScale, ownScale).size;
    const Rect area = FitArea(parent, parentScale);
    float factor = 1.0f;
    for (int axis = 0; axis < 2; ++axis)
        if (size[axis] > area.size[axis] && size[axis] > 0.0f) factor = std::min(factor, area.size[axis] / size[axis]);
    return factor;
}

}  // namespace engine
