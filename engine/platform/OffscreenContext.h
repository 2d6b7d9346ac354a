// A GL context without a visible window, drawing into a framebuffer of a chosen size: screenshots of
// the scenario runner and the rendering tests. SDL's offscreen video driver makes it through EGL, so
// it needs no display. SDL's video and the GL driver stay loaded for the rest of the process once one
// has been made. Nothing of SDL or GL shows through this header.
#pragma once

#include <memory>
#include <vector>

namespace engine::platform {

class OffscreenContext {
public:
    // Nothing (and one log line) when no GL context can be made here.
    static std::unique_ptr<OffscreenContext> Create(int widthPx, int heightPx);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current with its framebuffer bound and resized to that size.
    void Bind(int widthPx, int heightPx);
    int GetWidth() const;
    int GetHeight() const;

private:
    struct Handles;
    explicit OffscreenContext(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> m_Handles;
};

// Writes RGBA rows from the top as a PNG; false, leaving no cut file behind, when it cannot be
// written whole (a full disk, a missing folder).
bool WritePng(const char* path, int widthPx, int heightPx, const std::vector<unsigned char>& rgba);

}  // namespace engine::platform
