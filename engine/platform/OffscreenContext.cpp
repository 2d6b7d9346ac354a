#include "engine/platform/OffscreenContext.h"

#include <SDL.h>

#include "engine/platform/Gl.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::platform {

struct OffscreenContext::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &color);
            glDeleteRenderbuffers(1, &depth);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        // SDL's video stays up, and with it the GL driver: unloading Mesa orphans the memory it keeps
        // for the process (LeakSanitizer then reports it with no module to name), and loading it again
        // for the next picture would cost more than keeping it.
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int widthPx, int heightPx) {
    auto fail = [](const char* what) {
        Log::Error(std::string("Offscreen: ") + what + ": " + SDL_GetError());
        return std::unique_ptr<OffscreenContext>();
    };
    auto handles = std::make_unique<Handles>();
    SDL_SetMainReady();
    // No display is needed: the offscreen driver makes its context through EGL. A machine's own
    // choice (SDL_VIDEODRIVER) still wins, since the hint only applies when the variable is unset.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    // SDL unloads the GL library with its last GL window; one reference of our own keeps it.
    static const bool isGlLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!isGlLoaded) return fail("cannot load the OpenGL library");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    handles->window = SDL_CreateWindow("cinema offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!handles->window) return fail("cannot open a hidden window");
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) return fail("cannot create an OpenGL 3.3 core context");
    glGenFramebuffers(1, &handles->framebuffer);
    glGenRenderbuffers(1, &handles->color);
    glGenRenderbuffers(1, &handles->depth);
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(std::move(handles)));
    context->Bind(widthPx, heightPx);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Offscreen: the framebuffer is incomplete");
        return nullptr;
    }
    return context;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Handles> handles) : m_Handles(std::move(handles)) {}

OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::Bind(int widthPx, int heightPx) {
    Handles& h = *m_Handles;
    SDL_GL_MakeCurrent(h.window, h.context);
    glBindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
    if (h.width == widthPx && h.height == heightPx) return;
    h.width = widthPx;
    h.height = heightPx;
    glBindRenderbuffer(GL_RENDERBUFFER, h.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, widthPx, heightPx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, h.color);
    glBindRenderbuffer(GL_RENDERBUFFER, h.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, widthPx, heightPx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, h.depth);
}

int OffscreenContext::GetWidth() const {
    return m_Handles->width;
}
int OffscreenContext::GetHeight() const {
    return m_Handles->height;
}

bool WritePng(const char* path, int widthPx, int heightPx, const std::vector<unsigned char>& rgba) {
    // stbi_write_png checks only that the file opened: a full disk would pass for a written picture.
    // The picture is encoded in memory and every step of writing it is checked.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &png, widthPx, heightPx, 4, rgba.data(), widthPx * 4)) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool isWritten = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    const bool isClosed = std::fclose(file) == 0;
    if (isWritten && isClosed) return true;
    // A cut picture left behind would pass for one. Only a plain file is removed: never a device.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace engine::platform
