// The desktop window and its OpenGL context: SDL's video start-up and shut-down in one object. The window
// loop owns the one window; what draws into it (the clear for now, the renderer later) runs while its
// context is current. Nothing of SDL or OpenGL shows through this header.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::platform {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Window {
public:
    // The smallest window the player can drag it to, in screen points: a small phone's portrait, and
    // no landscape shorter than that phone is wide.
    static constexpr int kMinimumWidth = 360;
    static constexpr int kMinimumHeight = 360;

    // Starts SDL video, opens a resizable high-DPI window of `width`×`height` screen points (no smaller
    // than the minimum) and makes an OpenGL 3.3 core context current on it. Nothing, after one error line naming SDL's
    // reason, when any step fails; SDL is then shut down again.
    static std::unique_ptr<Window> Open(std::string_view title, int width, int height);
    // Closes the context and the window and shuts SDL down completely.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size in pixels of what GL draws into; larger than the window's points on high-DPI screens.
    PixelSize DrawableSize() const;
    // The size in screen points (mouse positions arrive in these).
    PixelSize WindowSize() const;
    // Points the viewport at the whole drawable and clears it to the backdrop colour: the frame's first
    // step, and all of it until the renderer draws the game.
    void ClearToBackdrop(PixelSize drawable) const;
    // Shows the frame drawn since the last call.
    void Present();
    // Desktop full screen (the screen's own mode) or back to the window it was.
    void SetFullscreen(bool isFullscreen);
    // "<GL version> / <renderer>", as the driver names them.
    std::string DescribeContext() const;

private:
    struct Handles;
    explicit Window(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> m_Handles;
};

}  // namespace engine::platform
