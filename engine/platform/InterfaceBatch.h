// The interface layer is drawn as 2D triangles in screen pixels: one vertex stream that is flushed
// only when the texture changes, so panels, images and texts of a canvas mostly cost one draw call.
// Canvas units reach pixels through a CanvasSpace: a scale for screen canvases, a projection for
// world ones. Used by the renderer and its text drawing; GL stays in the implementation.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/Renderer.h"

namespace engine::platform {

// The coin's gold and the note's green: icons without their picture, and the bursts of money.
inline constexpr glm::vec3 kCurrencyColors[] = {{0.98f, 0.78f, 0.2f}, {0.36f, 0.8f, 0.45f}};

struct InterfaceVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct CanvasSpace {
    bool isWorld = false;
    float scale = 1.0f;
    glm::mat4 canvasToClip{1.0f};
    glm::vec2 screen{1.0f};

    glm::vec2 ToPixels(glm::vec2 point) const {
        if (!isWorld) return point * scale;
        const glm::vec4 clip = canvasToClip * glm::vec4(point, 0.0f, 1.0f);
        const float w = clip.w > 1e-6f ? clip.w : 1e-6f;
        return {(clip.x / w * 0.5f + 0.5f) * screen.x, (0.5f - clip.y / w * 0.5f) * screen.y};
    }
};

// Every texture the batch samples multiplies the vertex colour: plain shapes use a white texel,
// fonts are coverage read as alpha, images are their own colours.
struct InterfaceBatch {
    std::vector<InterfaceVertex>& vertices;
    unsigned& texture;
    unsigned vao, buffer;
    size_t& capacity;
    RenderStats& stats;
    unsigned plainTexture;
    glm::vec2 whiteUv;

    // Switches to `next`, drawing what was gathered with the previous texture first.
    void Use(unsigned next);
    void UsePlain() { Use(plainTexture); }
    void Flush();
    // Shapes without a picture; they switch to the plain texture themselves.
    void Triangle(const CanvasSpace& space, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color);
    void Box(const CanvasSpace& space, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void Disc(const CanvasSpace& space, glm::vec2 centre, float radius, const glm::vec4& color);
    // A textured rectangle in the texture last chosen with Use.
    void Quad(const CanvasSpace& space, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& color);
    // A triangle of the texture last chosen with Use.
    void TexturedTriangle(const CanvasSpace& space, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                          const glm::vec4& color);
};

}  // namespace engine::platform
