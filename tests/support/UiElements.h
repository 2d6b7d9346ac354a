// What the interface tests build their screens from: text metrics of fixed proportions, so that
// a label's size is known without fonts, and elements placed by their rectangle.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace testsupport {

// Every character half a font size wide; capitals 0.7 of it high, descenders `descent` deep.
class FixedTextMetrics : public engine::TextMetrics {
public:
    explicit FixedTextMetrics(float descent) : m_Descent(descent) {}
    float Advance(char32_t, bool) const override { return 0.5f; }
    float Ascent() const override { return 0.7f; }
    float Descent() const override { return m_Descent; }

private:
    float m_Descent;
};

// An element under `parent` with its top-left corner at `min` (canvas units) and that size.
inline engine::SceneObject& AddPlacedElement(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                                             glm::vec2 min, glm::vec2 size) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    return object;
}

}  // namespace testsupport
