/*
 * Bakes a font file into one square bitmap and turns each character into a quad measured from the
 * pen. Load does all the work: it reads the file, bakes, reserves a white texel, collects the
 * quads and, for drawing, uploads the texture. Glyph then only looks quads up.
 */
#include "engine/platform/FontAtlas.h"

#include <fstream>
#include <iterator>

#include "engine/platform/Gl.h"

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // up to 255: Latin-1
constexpr int kAtlasSide = 1024;
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, Use use) {
    std::ifstream file(ttfPath, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as empty, so this one check covers both.
    if (ttf.empty()) {
        Log::Error("Font: cannot read " + ttfPath);
        return nullptr;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSide) * kAtlasSide);
    std::vector<stbtt_bakedchar> baked(kCharCount);
    // The baker returns a positive number only when every character fitted; zero or less means
    // some are missing.
    if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakedPixelHeight, bitmap.data(), kAtlasSide, kAtlasSide, kFirstChar,
                             kCharCount, baked.data()) <= 0) {
        Log::Error("Font: " + ttfPath + " does not fit its atlas");
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    // The baker fills from the top left; the last texel stays free for plain shapes.
    bitmap.back() = 255;
    // The centre of the last texel, 1023.5 / 1024, so linear filtering blends in no neighbour.
    atlas->m_WhiteUv = glm::vec2((static_cast<float>(kAtlasSide) - 0.5f) / static_cast<float>(kAtlasSide));
    for (int i = 0; i < kCharCount; ++i) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad quad;
        // The pen restarts at 0 for each character, so the quad is relative to it and x ends up as
        // the advance.
        stbtt_GetBakedQuad(baked.data(), kAtlasSide, kAtlasSide, i, &x, &y, &quad, 1);
        atlas->m_Glyphs.push_back(
            GlyphQuad{{quad.x0, quad.y0}, {quad.x1, quad.y1}, {quad.s0, quad.t0}, {quad.s1, quad.t1}, x});
    }
    // With y down, the top of the H is negative: -34 gives an ascent of 34.
    atlas->m_Ascent = -atlas->Glyph(U'H').min.y;
    // Leaves before the first GL call, so measuring needs no GL context, and m_Texture stays 0 for
    // the destructor.
    if (use == Use::MeasuringOnly) return atlas;

    glGenTextures(1, &atlas->m_Texture);
    glBindTexture(GL_TEXTURE_2D, atlas->m_Texture);
    // White with the coverage for alpha, so the interface multiplies every texture alike. Spelt out as
    // RGBA rather than one channel read through a swizzle, which WebGL2 does not have.
    std::vector<unsigned char> rgba(bitmap.size() * 4, 255);
    for (size_t i = 0; i < bitmap.size(); ++i) rgba[i * 4 + 3] = bitmap[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSide, kAtlasSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas;
}

FontAtlas::~FontAtlas() {
    if (m_Texture != 0) glDeleteTextures(1, &m_Texture);
}

const GlyphQuad& FontAtlas::Glyph(char32_t codepoint) const {
    // 'é' (233) is entry 201; anything outside 32 to 255 becomes '?', entry 31.
    if (codepoint < kFirstChar || codepoint >= kFirstChar + kCharCount) codepoint = U'?';
    return m_Glyphs[static_cast<size_t>(codepoint - kFirstChar)];
}

}  // namespace engine::platform
