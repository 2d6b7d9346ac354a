#include "engine/platform/WindowLoop.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/DebugConsoleOverlay.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlHapticDevice.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"

namespace engine::platform {

namespace {

using Clock = std::chrono::steady_clock;

// One wait for events while in the background: long enough to cost no CPU, short enough that real time,
// which advances after each wait, stays close for whoever reads it there.
constexpr int kBackgroundWaitMs = 100;

// In a browser the page's animation frames pace the loop, and nothing may block its one thread: no
// sleep between frames, no wait for events in the background (a hidden page gets no frames anyway).
#ifdef __EMSCRIPTEN__
constexpr bool kIsPacedByBrowser = true;
#else
constexpr bool kIsPacedByBrowser = false;
#endif

enum class Signal { None, Background, Foreground, FocusGained, FocusLost, Close };

Signal ToSignal(const SDL_WindowEvent& event) {
    switch (event.event) {
        // Window managers differ in which of these a minimise sends; the lifecycle takes the first.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return Signal::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return Signal::Foreground;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Signal::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Signal::FocusLost;
        case SDL_WINDOWEVENT_CLOSE:
            return Signal::Close;
        default:
            return Signal::None;
    }
}

Signal ToSignal(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return ToSignal(event.window);
        // Where SDL runs on a phone it says so directly.
        case SDL_APP_WILLENTERBACKGROUND:
            return Signal::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return Signal::Foreground;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Signal::Close;
        default:
            return Signal::None;
    }
}

// The loop as one turn at a time, so that a browser build can hand each turn to its own main loop.
class FrameLoop {
public:
    FrameLoop(Window& window, const WindowOptions& options)
        : m_Window(window), m_Options(options), m_Clock(Clock::now()), m_Pacer(Clock::now()) {}

    // Events, then a frame unless in the background; false once the loop has ended.
    bool Turn() {
        if (Application::IsInBackground()) {
            WaitInBackground();
        } else {
            PollEvents();
        }
        if (ShouldEnd()) return End();
        if (Application::IsInBackground()) return true;
        RunFrame();
        if (ShouldEnd()) return End();
        Pace();
        return true;
    }

    // Also straight from a browser, which tells of a page hidden or left before a next frame could.
    void GoToBackground() {
        // A button held as the window went away must not drag the camera when it comes back.
        Input::CancelPointers();
        m_Lifecycle.GoToBackground();
        AudioDevice::Get().SetPaused(true);
    }

private:
    void PollEvents() {
        // What arrives now is what the next frame reads.
        Input::NewFrame();
        const PixelSize drawable = m_Window.DrawableSize();
        Input::SetScreenSize(drawable.width, drawable.height);
        m_InputDrawable = drawable;
        m_InputWindow = m_Window.WindowSize();
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }

    // A suspended game runs nothing: sleep until the OS has news, and let the time away count as real time
    // only, so the next frame's step is the time since coming back.
    void WaitInBackground() {
        SDL_Event event;
        if (!kIsPacedByBrowser && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) Handle(event);
        PollEvents();
        const Clock::time_point now = Clock::now();
        Time::AdvanceRealTime(m_Clock.Skip(now));
        m_Pacer.Restart(now);
    }

    void Handle(const SDL_Event& event) {
        // What the debug console takes (its key, its corner, a press on its panel) the game never hears.
        if (!DebugConsoleOverlay::HandleEvent(event, m_InputDrawable, m_InputWindow))
            SdlInput::Handle(event, m_InputDrawable, m_InputWindow);
        switch (ToSignal(event)) {
            case Signal::Background:
                GoToBackground();
                break;
            case Signal::Foreground:
                AudioDevice::Get().SetPaused(false);
                m_Lifecycle.ComeBack();
                break;
            case Signal::FocusGained:
                m_Lifecycle.SetWindowFocus(true);
                break;
            case Signal::FocusLost:
                m_Lifecycle.SetWindowFocus(false);
                break;
            case Signal::Close:
                m_IsCloseAsked = true;
                break;
            case Signal::None:
                break;
        }
    }

    bool ShouldEnd() const {
        const bool isBudgetSpent = m_Options.maxFrames >= 0 && m_FramesRun >= m_Options.maxFrames;
        return m_IsCloseAsked || isBudgetSpent || Application::IsQuitting();
    }

    bool End() {
        // Whoever saves on the way out reads real time up to now.
        Time::AdvanceRealTime(m_Clock.Skip(Clock::now()));
        m_Lifecycle.Close();
        return false;
    }

    void RunFrame() {
        const FrameClock::Step step = m_Clock.NextFrame(Clock::now());
        Time::BeginFrame(step.unscaled, step.real);
        SceneManager::RunFrame();
        AudioDevice::Get().Advance(step.unscaled);
        Draw();
        ApplyFullscreen();
        ++m_FramesRun;
        m_Lifecycle.AfterFrame();
    }

    void Draw() {
        const PixelSize drawable = m_Window.DrawableSize();
        if (m_Options.draw) {
            m_Options.draw(drawable.width, drawable.height);
        } else {
            m_Window.ClearToBackdrop(drawable);
        }
        m_Window.Present();
    }

    // The frame asked for it (F11); the window follows between frames.
    void ApplyFullscreen() {
        if (Application::IsFullscreen() == m_IsFullscreen) return;
        m_IsFullscreen = Application::IsFullscreen();
        m_Window.SetFullscreen(m_IsFullscreen);
    }

    void Pace() {
        if (kIsPacedByBrowser) return;
        std::this_thread::sleep_until(m_Pacer.NextStart(Clock::now(), Time::TargetFrameRate()));
    }

    Window& m_Window;
    const WindowOptions& m_Options;
    AppLifecycle m_Lifecycle;
    FrameClock m_Clock;
    FramePacer m_Pacer;
    int64_t m_FramesRun = 0;
    PixelSize m_InputDrawable;
    PixelSize m_InputWindow;
    bool m_IsCloseAsked = false;
    bool m_IsFullscreen = false;
};

#ifdef __EMSCRIPTEN__

// What the browser's loop keeps between animation frames, main having returned by then. Members end
// in reverse: the loop, then sound and rumble, which live within SDL's life, then the window.
struct BrowserLoop {
    WindowOptions options;
    std::unique_ptr<Window> window;
    SdlHapticScope haptics;
    std::optional<SdlAudioScope> audio;
    std::unique_ptr<FrameLoop> loop;
};

BrowserLoop* g_BrowserLoop = nullptr;

void RunBrowserTurn(void*) {
    if (g_BrowserLoop->loop->Turn()) return;
    emscripten_cancel_main_loop();
    if (g_BrowserLoop->options.beforeClose) g_BrowserLoop->options.beforeClose();
    delete std::exchange(g_BrowserLoop, nullptr);
}

#endif

}  // namespace

int RunWindowLoop(const WindowOptions& options) {
    if (options.isOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::unique_ptr<Window> window = Window::Open(options.title, options.width, options.height);
    if (!window) return 1;
#ifdef __EMSCRIPTEN__
    // Each of the page's animation frames runs one turn; the page calls on cinema_page_hidden when it
    // is hidden or left (app/web/page.js).
    g_BrowserLoop = new BrowserLoop{options, std::move(window), {}, {}, nullptr};
    if (options.isAudioOpened) g_BrowserLoop->audio.emplace();
    g_BrowserLoop->loop = std::make_unique<FrameLoop>(*g_BrowserLoop->window, g_BrowserLoop->options);
    emscripten_set_main_loop_arg(&RunBrowserTurn, nullptr, 0, false);
    return 0;
#else
    // Rumble and sound live within SDL's life, which the window's ends.
    const SdlHapticScope haptics;
    std::optional<SdlAudioScope> audio;
    if (options.isAudioOpened) audio.emplace();
    FrameLoop loop(*window, options);
    while (loop.Turn()) {
    }
    if (options.beforeClose) options.beforeClose();
    return 0;
#endif
}

#ifdef __EMSCRIPTEN__
// The game saves on its way to the background: a hidden page gets no more frames to hear it in, and a
// closed one never comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void cinema_page_hidden() {
    if (g_BrowserLoop) g_BrowserLoop->loop->GoToBackground();
}
#endif

}  // namespace engine::platform
