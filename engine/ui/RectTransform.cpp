#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::ComputeRect(const Rect& parent, glm::vec2 parentScale, glm::vec2 ownScale) const {
    const glm::vec2 anchorLow = parent.min + m_AnchorMin * parent.size;
    const glm::vec2 anchorHigh = parent.min + m_AnchorMax * parent.size;
    // Offsets are in the parent's own units, which the parent's scale stretches.
    const glm::vec2 size = (anchorHigh - anchorLow) + m_SizeDelta * parentScale;
    const glm::vec2 pivot = anchorLow + m_Pivot * (anchorHigh - anchorLow) + m_AnchoredPosition * parentScale;
    // The element's own scale grows or shrinks it about its pivot.
    const glm::vec2 scaled = size * ownScale;
    return Rect{pivot - m_Pivot * scaled, scaled};
}

}  // namespace engine
