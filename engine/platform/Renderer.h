// Draws a scene with OpenGL: every active mesh renderer through the main camera, lit by the main
// light, batched by primitive so that a crowd of agents costs one instanced draw per shape; round
// shapes are cut as finely as their size on screen asks (a far head is a few triangles); then the
// interface layer on top. Made and destroyed while a GL context is current (the window loop's, or
// an OffscreenContext). Kept within OpenGL ES 3.0 so that a browser build can follow.
//
// Nothing of GL shows through this header; the GL objects live in the implementation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace engine::platform {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int64_t triangles = 0;  // of the scene's meshes, not the interface
};

class Renderer {
public:
    // Nothing (and one log line) when the shaders do not build on this context.
    // Pictures (material textures, interface images, clip stills, the text icons) are images
    // under `dataFolder`, loaded when first drawn.
    static std::unique_ptr<Renderer> Create(const std::filesystem::path& dataFolder);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the bound framebuffer of `widthPx` x `heightPx`.
    void Render(const Scene& scene, int widthPx, int heightPx);
    const RenderStats& GetStats() const { return m_Stats; }

    // The bound framebuffer's pixels as RGBA rows from the top, for screenshots and tests.
    static std::vector<uint8_t> ReadPixels(int widthPx, int heightPx);

private:
    struct Gl;
    Renderer();
    bool CreateInterface();
    void CollectVideoSurfaces(const Scene& scene);
    void CollectMeshes(const Scene& scene, const Camera& camera, int heightPx);
    void RenderInterface(const Scene& scene, int widthPx, int heightPx);

    std::unique_ptr<Gl> m_Gl;
    RenderStats m_Stats;
};

}  // namespace engine::platform
