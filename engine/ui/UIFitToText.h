// A box whose height follows its text: a speech bubble one line high for a short phrase and taller
// for a long one. The layout walk lays the whole text of `m_Text` (a child label, stretched over the
// box less its insets) out at the width it gets, and gives the box the height of those lines plus
// the insets, never less than `m_MinHeight`, about its pivot (a pivot at the bottom grows it
// upwards). Measured with TextMetrics::ForLayout, so the drawing, the taps and the tools agree.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class UIFitToText : public Component {
    ENGINE_COMPONENT(UIFitToText)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Text", m_Text);
        r.Field("m_MinHeight", m_MinHeight);
    }

    // The box's rectangle `rect` (pivot `pivot`) with the height its text asks for; `scale` is the
    // product of the scales down to the box, the text's own size grows with it.
    Rect Fit(const Rect& rect, glm::vec2 pivot, glm::vec2 scale) const;

    void SetText(TextLabel* text) { m_Text = text; }
    void SetMinHeight(float height) { m_MinHeight = height; }

private:
    Ref<TextLabel> m_Text;
    float m_MinHeight = 0.0f;  // the box's units
};

}  // namespace engine
