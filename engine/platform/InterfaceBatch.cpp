/*
 * Gathers the interface's triangles in memory and draws them together for as long as they share a
 * texture. The shape methods append vertices already converted to pixels, and Use flushes when the
 * texture changes. Quad and TexturedTriangle choose no texture, so Use must come before them. What
 * is still gathered at the end needs a last Flush.
 */
#include "engine/platform/InterfaceBatch.h"

#include <cmath>
#include <numbers>

#include "engine/platform/Gl.h"

namespace engine::platform {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}  // namespace

void InterfaceBatch::Use(unsigned next) {
    // Flushes before the change, because Flush binds `texture` and the waiting vertices belong to
    // the old one.
    if (next != texture) Flush();
    texture = next;
}

void InterfaceBatch::Flush() {
    if (vertices.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Capacity counts vertices and grows by half again: 600 waiting in a buffer for 400 make it
    // 900, so slow growth does not reallocate each time.
    if (vertices.size() > capacity) {
        capacity = vertices.size() + vertices.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(InterfaceVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(InterfaceVertex)),
                    vertices.data());
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    vertices.clear();
}

void InterfaceBatch::Triangle(const CanvasSpace& space, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
    UsePlain();
    for (glm::vec2 p : {a, b, c}) vertices.push_back({space.ToPixels(p), whiteUv, color});
}

void InterfaceBatch::TexturedTriangle(const CanvasSpace& space, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                                      const glm::vec4& color) {
    for (int i = 0; i < 3; ++i) vertices.push_back({space.ToPixels(points[i]), uvs[i], color});
}

void InterfaceBatch::Quad(const CanvasSpace& space, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          const glm::vec4& color) {
    const InterfaceVertex corners[] = {{space.ToPixels(min), uvMin, color},
                                       {space.ToPixels({max.x, min.y}), {uvMax.x, uvMin.y}, color},
                                       {space.ToPixels(max), uvMax, color},
                                       {space.ToPixels({min.x, max.y}), {uvMin.x, uvMax.y}, color}};
    // Two triangles sharing the diagonal from min to max, written as six vertices since there is
    // no index buffer.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
}

void InterfaceBatch::Box(const CanvasSpace& space, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    UsePlain();
    // Both UV corners are the same, so the whole box samples one point.
    Quad(space, min, max, whiteUv, whiteUv, color);
}

void InterfaceBatch::Disc(const CanvasSpace& space, glm::vec2 centre, float radius, const glm::vec4& color) {
    constexpr int kSegments = 20;
    // A fan of 20 triangles of 18 degrees each, 60 vertices in all. Neighbours compute their
    // shared angle alike, so no gap opens. The flat edges fall short of the circle by about 1.2%
    // of the radius.
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / kSegments;
        const float a1 = kTwoPi * static_cast<float>(i + 1) / kSegments;
        Triangle(space, centre, centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                 centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), color);
    }
}

}  // namespace engine::platform
