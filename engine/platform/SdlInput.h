// The window's input backend: turns SDL's mouse, finger and key events into engine::Input, in drawable
// pixels (SDL reports the mouse in window points and fingers in 0..1 of the window).
#pragma once

union SDL_Event;

namespace engine::platform {

struct PixelSize;

class SdlInput {
public:
    // `drawable` in pixels, `window` in points: their ratio scales mouse positions on high-DPI screens.
    static void Handle(const SDL_Event& event, PixelSize drawable, PixelSize window);
};

}  // namespace engine::platform
