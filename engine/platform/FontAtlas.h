// Glyphs of one font baked into a single-channel texture with stb_truetype: the interface's text.
// Latin-1 is baked (English and French); other characters draw as '?'. Made while a GL context is
// current; the texture goes with it.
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
    // The game's two faces, where Debian's fonts-dejavu-core puts them.
    static constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Nothing (and one log line) when the font file cannot be read or baked.
    static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath);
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
