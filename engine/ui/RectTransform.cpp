#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::ComputeRect(const Rect& parent) const {
    const glm::vec2 anchorLow = parent.min + m_AnchorMin * parent.size;
    const glm::vec2 anchorHigh = parent.min + m_AnchorMax * parent.size;
    const glm::vec2 size = (anchorHigh - anchorLow) + m_SizeDelta;
    const glm::vec2 pivot = anchorLow + m_Pivot * (anchorHigh - anchorLow) + m_AnchoredPosition;
    return Rect{pivot - m_Pivot * size, size};
}

}  // namespace engine
