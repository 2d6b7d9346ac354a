// Pictures of the live scene as PNG files: the window's last frame for `cinema --screenshot FILE
// --frames N`, and offscreen frames of any size for the runner's `screenshot FILE`, whose GL context
// opens at the first picture so that scripts without one stay headless.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/WindowLoop.h"

namespace engine::platform {
class DebugConsoleOverlay;
class OffscreenContext;
class Renderer;
}  // namespace engine::platform

namespace app {

// Draws the scene in the window every frame, and the debug console over it where it may open, and,
// given a file, writes the options' last frame (maxFrames) to it. The answer tells after the loop whether that picture
// was written.
using ScreenshotWritten = std::shared_ptr<const bool>;
ScreenshotWritten DrawSceneInWindow(engine::platform::WindowOptions& options, std::filesystem::path dataFolder,
                                    std::string screenshotFile = "");

class OffscreenScreenshots {
public:
    // The pictures the scene names are images under `dataFolder`.
    explicit OffscreenScreenshots(std::filesystem::path dataFolder);
    ~OffscreenScreenshots();
    OffscreenScreenshots(const OffscreenScreenshots&) = delete;
    OffscreenScreenshots& operator=(const OffscreenScreenshots&) = delete;

    // Draws the current scene at that size, the open debug console over it, and writes it; throws
    // std::runtime_error with the reason.
    void Take(const std::string& file, int widthPx, int heightPx);
    // Draw calls of the last picture.
    int GetLastDrawCalls() const { return m_LastDrawCalls; }

private:
    std::filesystem::path m_DataFolder;
    std::unique_ptr<engine::platform::OffscreenContext> m_Context;
    std::unique_ptr<engine::platform::Renderer> m_Renderer;
    std::unique_ptr<engine::platform::DebugConsoleOverlay> m_Console;
    int m_LastDrawCalls = 0;
};

}  // namespace app
