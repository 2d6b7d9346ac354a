// The debug console drawn over the game with Dear ImGui: a panel at the top of the screen listing
// the options of every container registered with engine::DebugConsole, by category, each as a field,
// a check box or a button. It is the one place the game's build uses ImGui.
//
// Whoever draws the game (the window's drawing, the runner's screenshots) makes one once its GL
// context is current, and draws it after the game, every frame. The window loop hands it SDL's events
// first: the toggle key, a press in the top-left corner that opens it, and what the open panel takes
// (a press on it and its drag, typing into a field) never reach the game. ImGui keeps one context,
// so there is one overlay at a time. A build without ImGui (the browser's) gets one that draws nothing.
#pragma once

#include <memory>

union SDL_Event;

namespace engine::platform {

struct PixelSize;

class DebugConsoleOverlay {
public:
    // Nothing when the console may not open in this run (engine::DebugConsole::IsAllowed), or when
    // another overlay lives.
    static std::unique_ptr<DebugConsoleOverlay> Create();
    ~DebugConsoleOverlay();
    DebugConsoleOverlay(const DebugConsoleOverlay&) = delete;
    DebugConsoleOverlay& operator=(const DebugConsoleOverlay&) = delete;

    // An event for the live overlay, if there is one: true when the console takes it, and the game must
    // not hear it. `drawable` in pixels, `window` in points, as SdlInput takes them.
    static bool HandleEvent(const SDL_Event& event, PixelSize drawable, PixelSize window);

    // Draws the open console into the bound framebuffer of that size; nothing while it is closed.
    void Draw(int widthPx, int heightPx);

private:
    struct State;
    DebugConsoleOverlay();
    std::unique_ptr<State> m_State;
};

}  // namespace engine::platform
