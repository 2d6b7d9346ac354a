/*
 * Draws the live scene, with the debug console over it, and saves frames of it as PNG files. One
 * route installs hooks in a window loop's options; the other owns an offscreen context and draws
 * on request. Both make the renderer and console only once a GL context exists, and destroy them
 * before it goes. WriteFrame reads back what was just drawn, so it has to follow the drawing. A
 * failed write is logged in the window route and thrown in the offscreen one.
 */
#include "app/Screenshot.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DebugConsoleOverlay.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/platform/Renderer.h"

namespace app {

namespace {

void WriteFrame(const std::string& file, int widthPx, int heightPx) {
    const auto pixels = engine::platform::Renderer::ReadPixels(widthPx, heightPx);
    if (!engine::platform::WritePng(file.c_str(), widthPx, heightPx, pixels))
        throw std::runtime_error("cannot write the screenshot " + file);
}

}  // namespace

ScreenshotWritten DrawSceneInWindow(engine::platform::WindowOptions& options, std::filesystem::path dataFolder,
                                    std::string screenshotFile) {
    // Shared by the two hooks; made at the first frame, when the context exists.
    struct State {
        std::unique_ptr<engine::platform::Renderer> renderer;
        std::unique_ptr<engine::platform::DebugConsoleOverlay> console;
        int64_t framesDrawn = 0;
        // Set when the renderer could not be made, so that creation is tried once and not again on
        // every frame.
        bool isBroken = false;
    };
    // Shared between the draw hook, which sets it, and the caller, who gets a read-only view that
    // stays valid after the hooks are gone.
    auto written = std::make_shared<bool>(false);
    auto state = std::make_shared<State>();
    // Copied now: a change to maxFrames after this call would not move the frame that is saved.
    const int64_t lastFrame = options.maxFrames;
    options.draw = [state, written, lastFrame, file = std::move(screenshotFile), folder = std::move(dataFolder)](
                       int widthPx, int heightPx) {
        if (!state->renderer && !state->isBroken) {
            state->renderer = engine::platform::Renderer::Create(folder);
            state->isBroken = !state->renderer;
            state->console = engine::platform::DebugConsoleOverlay::Create();
        }
        if (state->renderer) state->renderer->Render(engine::SceneManager::GetScene(), widthPx, heightPx);
        if (state->console) state->console->Draw(widthPx, heightPx);
        ++state->framesDrawn;
        // The count is raised before this test, so with maxFrames 120 the 120th draw is the one
        // saved. If the loop ends sooner, nothing is written and the flag stays false.
        if (!file.empty() && state->framesDrawn == lastFrame) {
            // An exception would unwind through SDL's loop; the caller reads the flag instead.
            try {
                WriteFrame(file, widthPx, heightPx);
                *written = true;
                engine::Log::Info("Screenshot: " + file + " (" + std::to_string(widthPx) + "x" +
                                  std::to_string(heightPx) + " px)");
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("Screenshot: ") + error.what());
            }
        }
    };
    // The hooks share `state` and may outlive the context, so the GL objects are released here
    // explicitly instead of with the last hook.
    options.beforeClose = [state] {
        state->console.reset();
        state->renderer.reset();
    };
    return written;
}

OffscreenScreenshots::OffscreenScreenshots(std::filesystem::path dataFolder) : m_DataFolder(std::move(dataFolder)) {}

OffscreenScreenshots::~OffscreenScreenshots() {
    // The renderer's GL objects go while their context is still current.
    if (m_Context) m_Context->Bind(m_Context->GetWidth(), m_Context->GetHeight());
    m_Console.reset();
    m_Renderer.reset();
    m_Context.reset();
}

void OffscreenScreenshots::Take(const std::string& file, int widthPx, int heightPx) {
    if (!m_Context) {
        m_Context = engine::platform::OffscreenContext::Create(widthPx, heightPx);
        if (!m_Context) throw std::runtime_error("no OpenGL context can be made here for a screenshot");
        m_Renderer = engine::platform::Renderer::Create(m_DataFolder);
        if (!m_Renderer) throw std::runtime_error("the renderer cannot start on this OpenGL context");
        m_Console = engine::platform::DebugConsoleOverlay::Create();
    }
    // Bound anew with the requested size, so one context serves pictures of different sizes.
    m_Context->Bind(widthPx, heightPx);
    m_Renderer->Render(engine::SceneManager::GetScene(), widthPx, heightPx);
    if (m_Console) m_Console->Draw(widthPx, heightPx);
    // Stored before the file is written, so the count is up to date even when writing throws.
    m_LastDrawCalls = m_Renderer->GetStats().drawCalls;
    WriteFrame(file, widthPx, heightPx);
}

}  // namespace app
