/*
 * Translates one SDL event at a time into calls on the static engine::Input, with positions in
 * drawable pixels. Handle works out both scales first, then switches on the event type: mouse
 * positions are multiplied by the ratio of drawable to window, finger positions by the drawable
 * size itself. The helpers above it map SDL's buttons, keys and finger ids to the game's own.
 * Nothing is kept between calls, so the sizes passed in must be the ones that hold for the event.
 * Event types without a case are dropped.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace engine::platform {

namespace {

// The game numbers right as 1 and middle as 2, while SDL counts middle before right, so the value
// cannot be passed through. Extra buttons give -1, which Handle hands on to Input::MouseButton as
// it is.
int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button reads as Escape
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        case SDLK_BACKQUOTE:
            return Key::Grave;
        case SDLK_f:
            return Key::F;
        default:
            return Key::Count;
    }
}

// SDL's finger ids are 64-bit and arbitrary; the game wants small ones.
int ToFingerId(SDL_FingerID id) {
    // Keeps the low 31 bits, so the result fits an int and is never negative. A finger gets the
    // same number for its down, motion and up events because the mapping depends on the id alone.
    return static_cast<int>(id & 0x7fffffff);
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, PixelSize drawable, PixelSize window) {
    // A drawable of 2560x1440 in a window of 1280x720 gives a scale of 2, so a mouse at (100, 50)
    // becomes (200, 100). A side of zero falls back to 1, which avoids dividing by zero.
    const glm::vec2 pointScale{
        window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f,
        window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.0f};
    const glm::vec2 drawableSize{static_cast<float>(drawable.width), static_cast<float>(drawable.height)};
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL copies touches into mouse events too; the fingers already count once.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::MouseMove(glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) *
                             pointScale);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // The position goes in before the button, so the press or release is taken where it
            // happened even if no motion event came first.
            Input::MouseMove(glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) *
                             pointScale);
            Input::MouseButton(ToButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_FINGERDOWN:
            // Fingers arrive as fractions: (0.5, 0.25) on a 2560x1440 drawable is pixel (1280,
            // 360).
            Input::TouchDown(ToFingerId(event.tfinger.fingerId),
                             glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize);
            return;
        case SDL_FINGERMOTION:
            Input::TouchMove(ToFingerId(event.tfinger.fingerId),
                             glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize);
            return;
        case SDL_FINGERUP:
            Input::TouchUp(ToFingerId(event.tfinger.fingerId),
                           glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize);
            return;
        case SDL_MOUSEWHEEL: {
            // Natural scrolling flips the sign; the game wants the turn the player made.
            const float notches = static_cast<float>(event.wheel.y);
            Input::MouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return;
        }
        case SDL_KEYDOWN:
            // Holding a key makes SDL send further key-down events marked as repeats; only the
            // first press counts.
            if (!event.key.repeat) Input::KeyDown(ToKey(event.key.keysym.sym));
            return;
        default:
            return;
    }
}

}  // namespace engine::platform
