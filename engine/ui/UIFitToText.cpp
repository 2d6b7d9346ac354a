/*
 * Computes a box's height from its label's text during the layout walk: it lays the text out at
 * the label's width, adds the insets and resizes the box about its pivot.
 */
#include "engine/ui/UIFitToText.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

Rect UIFitToText::Fit(const Rect& rect, glm::vec2 pivot, glm::vec2 scale) const {
    const TextLabel* label = m_Text.Get();
    // Without a label, or when disabled, the box passes through unchanged, so not even the minimum
    // height applies.
    if (!label || !IsEnabled()) return rect;
    const RectTransform* labelRect = label->GetSceneObject().GetComponent<RectTransform>();
    const Rect textRect = labelRect ? labelRect->ComputeRect(rect, scale) : rect;
    // Kept between walks: sizing a bubble every frame allocates nothing once warm.
    static thread_local RichTextBuffer runs;
    static thread_local TextLayout layout;
    ParseRichText(label->GetText(), runs);
    const float size = label->GetFontSize() * scale.y;
    TextLayoutSettings settings = TextLayoutSettings::Of(*label, textRect, size);
    settings.maxVisibleCharacters = -1;  // the whole phrase, so a typed one never grows as it types
    const TextMetrics& metrics = TextMetrics::ForLayout();
    layout.Build(runs.Runs(), settings, metrics);
    // Empty text counts as one line, which keeps the spacing term below from going negative.
    const auto lines = static_cast<float>(std::max<size_t>(layout.lines.size(), 1));
    const float textHeight =
        (metrics.Ascent() + metrics.Descent()) * size + (lines - 1.0f) * label->GetLineSpacing() * size;
    const float insets = rect.size.y - textRect.size.y;
    const float height = std::max(textHeight + insets, m_MinHeight * scale.y);
    // The pivot point stays put: min.y 100, height 40 and pivot.y 1 fix 140, so a new height of
    // 100 gives min.y 40.
    const float pivotY = rect.min.y + pivot.y * rect.size.y;
    return Rect{{rect.min.x, pivotY - pivot.y * height}, {rect.size.x, height}};
}

}  // namespace engine
