// A text label of the interface. The text keeps its rich-text tags as written ("<sprite=0> 1.5K",
// "<color=#45D233>+100%</color>"); the renderer interprets them when it draws the label. The colour's
// alpha is the label's own opacity, on top of the groups above it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class TextLabel : public Component {
    ENGINE_COMPONENT(TextLabel)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Text", m_Text);
        r.Field("m_Color", m_Color);
        r.Field("m_FontSize", m_FontSize);
        r.Field("m_MaxVisibleCharacters", m_MaxVisibleCharacters);
    }

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float fontSize) { m_FontSize = fontSize; }
    // How many characters show (a sprite counts as one), for text typed out letter by letter; -1 all.
    int GetMaxVisibleCharacters() const { return m_MaxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { m_MaxVisibleCharacters = count; }

private:
    std::string m_Text;
    glm::vec4 m_Color{1.0f};  // RGBA, 0..1
    // Interface pixels for a TextLabel; world units (the height of a line) for a TextLabel3D.
    float m_FontSize = 36.0f;
    int32_t m_MaxVisibleCharacters = -1;
};

}  // namespace engine
