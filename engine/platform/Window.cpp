#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/platform/Gl.h"

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

// The backdrop behind everything the game draws: a near-black with a little blue, kinder than pure black
// on phone screens.
constexpr float kBackdrop[] = {0x14 / 255.0f, 0x16 / 255.0f, 0x1c / 255.0f};

constexpr Uint32 kWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

void RequestContext() {
#ifdef __EMSCRIPTEN__
    // WebGL2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // 3.3 core is the desktop twin of OpenGL ES 3.0 (WebGL2): what runs here ports there. Forward
    // compatible, because macOS hands out no core context without it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // SDL asks for 16 bits by default, which makes flat ground pieces flicker through each other at
    // the camera's distance.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

const char* GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

struct Window::Handles {
    bool isSdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (isSdlStarted) SDL_Quit();
    }
};

std::unique_ptr<Window> Window::Open(std::string_view title, int width, int height) {
    // Failing steps return through here while `handles` still lives, so SDL_GetError is still the
    // reason and the shut-down that follows cannot overwrite it first.
    auto fail = [](const char* what) {
        Log::Error(std::string("Window: ") + what + ": " + SDL_GetError());
        return std::unique_ptr<Window>();
    };
    auto handles = std::make_unique<Handles>();
    // We own main(); SDL must not expect its own SDL_main wrapper to have run.
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
    handles->isSdlStarted = true;

    RequestContext();
    const std::string titleText(title);
    handles->window = SDL_CreateWindow(titleText.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       kWindowFlags);
    if (!handles->window) return fail("cannot open the window");
    // Below this the layout's texts would be too small to read.
    SDL_SetWindowMinimumSize(handles->window, kMinimumWidth, kMinimumHeight);
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) return fail("cannot create an OpenGL 3.3 core (or ES 3.0) context");
#ifndef __EMSCRIPTEN__
    // The loop paces itself to Time::TargetFrameRate; vsync on top would fight its sleep and would cap
    // "as fast as it can" at the display's rate. A browser's frames come at its display's rate anyway,
    // and there SDL would turn this into timer-paced frames.
    SDL_GL_SetSwapInterval(0);
#endif

    std::unique_ptr<Window> window(new Window(std::move(handles)));
    const PixelSize drawable = window->DrawableSize();
    Log::Info("Window: OpenGL " + window->DescribeContext() + ", drawable " + std::to_string(drawable.width) + "x" +
              std::to_string(drawable.height) + " px");
    return window;
}

Window::Window(std::unique_ptr<Handles> handles) : m_Handles(std::move(handles)) {}

Window::~Window() = default;

PixelSize Window::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(m_Handles->window, &size.width, &size.height);
    return size;
}

PixelSize Window::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(m_Handles->window, &size.width, &size.height);
    return size;
}

void Window::ClearToBackdrop(PixelSize drawable) const {
    glViewport(0, 0, drawable.width, drawable.height);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Handles->window);
}

void Window::SetFullscreen(bool isFullscreen) {
    if (SDL_SetWindowFullscreen(m_Handles->window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Window: cannot change full screen: ") + SDL_GetError());
}

std::string Window::DescribeContext() const {
    return std::string(GlText(GL_VERSION)) + " / " + GlText(GL_RENDERER);
}

}  // namespace engine::platform
