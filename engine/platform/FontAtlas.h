// Glyphs of one font baked into a single-channel texture with stb_truetype: the interface's text.
// Latin-1 is baked (English and French); other characters draw as '?'. Made while a GL context is
// current, and the texture goes with it; a measure-only atlas (the layout checks of headless tools)
// bakes the same glyphs and makes no texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::platform {

struct GlyphQuad {
    glm::vec2 min, max;  // pixels at the baked size, relative to the pen on the baseline (y down)
    glm::vec2 uvMin, uvMax;
    float advance;  // pixels at the baked size
};

class FontAtlas {
public:
    static constexpr float kBakedPixelHeight = 48.0f;

    // Nothing (and one log line) when the font file cannot be read or baked.
    enum class Use { Drawing, MeasuringOnly };
    static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath, Use use = Use::Drawing);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    unsigned GetTexture() const { return m_Texture; }
    const GlyphQuad& Glyph(char32_t codepoint) const;
    // From the baseline up to the top of a capital, in baked pixels: centring a line uses it.
    float GetAscent() const { return m_Ascent; }
    // A texel that is fully covered: plain shapes draw with it, so they share a batch with text.
    glm::vec2 GetWhiteUv() const { return m_WhiteUv; }

private:
    FontAtlas() = default;
    unsigned m_Texture = 0;
    std::vector<GlyphQuad> m_Glyphs;  // codepoints 32..255
    float m_Ascent = 0.0f;
    glm::vec2 m_WhiteUv{0.0f};
};

}  // namespace engine::platform
