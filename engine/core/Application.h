// The application's life as the game sees it: going to the background and coming back, focus,
// quitting, and whether its window should fill the screen. The platform layer (or a test, or the scenario runner)
// reports them here; every active component hears them through its hooks first, then the engine's own services (the
// save store commits after the components had their say).
#pragma once

#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    static void SetInBackground(bool isInBackground);
    static void SetFocus(bool hasFocus);
    // Components hear OnApplicationQuit, then OnAfterQuit runs. The caller ends the process.
    static void Quit();

    static bool IsInBackground();
    static bool HasFocus();
    static bool IsQuitting();

    // The window filling the screen (desktop full screen) or not: what the player asked for last; the
    // window loop applies it between frames, headless runs only remember it. Windowed at start.
    static void SetFullscreen(bool isFullscreen);
    static bool IsFullscreen();

    static Event<bool>& OnAfterBackground();
    static Event<>& OnAfterQuit();

    static void Reset();
};

}  // namespace engine
