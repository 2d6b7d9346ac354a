// A text label of the interface. The text keeps its rich-text tags as written ("<sprite=0> 1.5K",
// "<color=#45D233>+100%</color>"); the renderer interprets them when it draws the label. The colour's
// alpha is the label's own opacity, on top of the groups above it. Lines break at "\n" and, when the
// label wraps, where a word would leave its rectangle; lines align in the rectangle as authored. A
// label may be bold throughout and outlined: an outline of its own colour round every glyph keeps a
// number readable over a busy scene (the floating amounts of the pop-ups).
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
    enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
    ENGINE_ENUM_VALUES(HorizontalAlignment, {"Left", HorizontalAlignment::Left},
                       {"Center", HorizontalAlignment::Center}, {"Right", HorizontalAlignment::Right})
    enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
    ENGINE_ENUM_VALUES(VerticalAlignment, {"Top", VerticalAlignment::Top}, {"Middle", VerticalAlignment::Middle},
                       {"Bottom", VerticalAlignment::Bottom})

    void Reflect(Reflector& r) override {
        r.Field("m_Text", m_Text);
        r.Field("m_Color", m_Color);
        r.Field("m_FontSize", m_FontSize);
        r.Field("m_MaxVisibleCharacters", m_MaxVisibleCharacters);
        r.Field("m_HorizontalAlignment", m_HorizontalAlignment);
        r.Field("m_VerticalAlignment", m_VerticalAlignment);
        r.Field("m_WordWrap", m_WordWrap);
        r.Field("m_LineSpacing", m_LineSpacing);
        r.Field("m_Bold", m_Bold);
        r.Field("m_OutlineColor", m_OutlineColor);
        r.Field("m_OutlineWidth", m_OutlineWidth);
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

    // --- Layout ---
    // Each line within the rectangle's width, and the block of lines within its height.
    HorizontalAlignment GetHorizontalAlignment() const { return m_HorizontalAlignment; }
    void SetHorizontalAlignment(HorizontalAlignment alignment) { m_HorizontalAlignment = alignment; }
    VerticalAlignment GetVerticalAlignment() const { return m_VerticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment alignment) { m_VerticalAlignment = alignment; }
    // Whether a word that would cross the rectangle's right edge starts a new line.
    bool HasWordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool hasWordWrap) { m_WordWrap = hasWordWrap; }
    // From one baseline to the next, in font sizes.
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float lineSpacing) { m_LineSpacing = lineSpacing; }

    // --- Weight and outline ---
    bool IsBold() const { return m_Bold; }
    void SetBold(bool isBold) { m_Bold = isBold; }
    // Drawn round the glyphs (not the icons) under them; alpha 0 or a width of 0 draws none.
    const glm::vec4& GetOutlineColor() const { return m_OutlineColor; }
    // In font sizes: 0.08 is a line of 8% of the text's height round each glyph.
    float GetOutlineWidth() const { return m_OutlineWidth; }
    void SetOutline(const glm::vec4& color, float width) {
        m_OutlineColor = color;
        m_OutlineWidth = width;
    }

private:
    std::string m_Text;
    glm::vec4 m_Color{1.0f};  // RGBA, 0..1
    // Interface pixels for a TextLabel; world units (the height of a line) for a TextLabel3D.
    float m_FontSize = 36.0f;
    int32_t m_MaxVisibleCharacters = -1;
    HorizontalAlignment m_HorizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment m_VerticalAlignment = VerticalAlignment::Middle;
    bool m_WordWrap = false;
    float m_LineSpacing = 1.2f;
    bool m_Bold = false;
    glm::vec4 m_OutlineColor{0.0f};
    float m_OutlineWidth = 0.0f;
};

}  // namespace engine
