// Where an interface element sits: a rectangle anchored to its parent's rectangle, in canvas units
// with the origin at the top left and y growing down (the way pointers report). Anchors and the
// pivot are fractions of the parent (0,0 top left, 1,1 bottom right); with both anchors at one point
// the element keeps its size, with them apart it stretches with the parent. An element that fits
// its parent shrinks (never grows) to stay inside the parent's rectangle less its margins, and slides
// in when it would cross them: a panel laid out for a portrait phone keeps clear of the balance bar on
// a landscape window.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 Max() const { return min + size; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_AnchorMin", m_AnchorMin);
        r.Field("m_AnchorMax", m_AnchorMax);
        r.Field("m_Pivot", m_Pivot);
        r.Field("m_AnchoredPosition", m_AnchoredPosition);
        r.Field("m_SizeDelta", m_SizeDelta);
        r.Field("m_FitInParent", m_FitInParent);
        r.Field("m_FitMargins", m_FitMargins);
    }

    // The rectangle inside a parent rectangle, both in canvas units. `parentScale` is the product of
    // the scales above (the parent's rectangle already carries it), `ownScale` the object's own x and
    // y scale, about the pivot: a button squeezed to 0.9 draws and takes taps 10% smaller.
    // A fitting element is also moved inside the parent less its margins.
    Rect ComputeRect(const Rect& parent, glm::vec2 parentScale = glm::vec2(1.0f),
                     glm::vec2 ownScale = glm::vec2(1.0f)) const;
    // The factor (at most 1) by which a fitting element shrinks to fit the parent less its margins,
    // about its pivot; 1 for one that does not fit. The layout walk multiplies it into the own scale,
    // so the children and their text shrink with it.
    float FitScale(const Rect& parent, glm::vec2 parentScale = glm::vec2(1.0f),
                   glm::vec2 ownScale = glm::vec2(1.0f)) const;

    glm::vec2 GetAnchorMin() const { return m_AnchorMin; }
    glm::vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
        m_AnchorMin = anchorMin;
        m_AnchorMax = anchorMax;
    }
    glm::vec2 GetPivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 pivot) { m_Pivot = pivot; }
    // The pivot's offset from where the anchors put it.
    glm::vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { m_AnchoredPosition = position; }
    // The size beyond the anchors' span: the whole size when both anchors meet.
    glm::vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta) { m_SizeDelta = sizeDelta; }
    bool IsFitInParent() const { return m_FitInParent; }
    // Margins left, top, right, bottom, in the parent's units.
    void SetFitInParent(bool isFitInParent, glm::vec4 margins = glm::vec4(0.0f)) {
        m_FitInParent = isFitInParent;
        m_FitMargins = margins;
    }

private:
    // The parent's rectangle less the margins, never of negative size.
    Rect FitArea(const Rect& parent, glm::vec2 parentScale) const;
    Rect Place(const Rect& parent, glm::vec2 parentScale, glm::vec2 ownScale) const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_AnchoredPosition{0.0f};
    glm::vec2 m_SizeDelta{100.0f};
    bool m_FitInParent = false;
    glm::vec4 m_FitMargins{0.0f};  // left, top, right, bottom
};

}  // namespace engine
