// The desktop frame loop: opens the window, then turn by turn hears the operating system, runs one frame of
// Time and SceneManager, draws and paces, until the window closes or the frame budget is spent. app/Main.cpp
// runs it for the windowed game and for `--frames N`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine::platform {

struct WindowOptions {
    std::string title = "Cinema";
    // In screen points, portrait like the phones the game is made for; resizable afterwards.
    int width = 540;
    int height = 960;
    // Frames to run before closing as if the user did (background, then quit); −1 runs until closed.
    int64_t maxFrames = -1;
    // Asks SDL for its offscreen driver (no display needed) unless SDL_VIDEODRIVER names another.
    bool isOffscreen = false;
    // Opens SDL's audio output for the game's sounds. Off: whatever AudioDevice is installed (a capturing
    // recording for --audio-out) hears the frames instead.
    bool isAudioOpened = true;
    // Draws each frame into the drawable (its size in pixels) after the scene ran, the GL context current;
    // the loop presents it afterwards. Empty: the frame is cleared to the backdrop colour.
    std::function<void(int widthPx, int heightPx)> draw = nullptr;
    // Runs once the loop has ended, the GL context still current: whoever drew releases its GL objects.
    std::function<void()> beforeClose = nullptr;
};

// 0 after the loop ended normally; 1 when the window or its GL context could not be made (one error line
// in the log says why). SDL is shut down either way.
// In a browser it returns 0 as soon as the window is open, having handed the loop, with a copy of the
// options, to the page's animation frames; main may then return.
int RunWindowLoop(const WindowOptions& options = {});

}  // namespace engine::platform
