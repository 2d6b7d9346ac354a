// What the player's hands do: touches, the mouse, keys pressed this frame and the window's size, as
// the game reads them during a frame. A backend feeds it between frames (SDL in the window, a script
// in tests and the runner): the frame driver calls NewFrame, then the backend reports what happened,
// then the frame runs and reads.
//
// The primary pointer is what the game's taps and drags follow: the first touch if there is one,
// else the left mouse button seen as touch 0, so a desktop click and a finger take the same path.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin at the top left
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, F1, F11, Grave, F, Count };

class Input {
public:
    // --- Reading, during a frame ---
    static int TouchCount();
    static const Touch& GetTouch(int index);
    // The first touch, else the left mouse button as touch 0 (held, or released this frame).
    static std::optional<Touch> GetPrimaryPointer();

    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);      // held; 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static bool GetKeyDown(Key key);             // went down this frame
    // Notches the mouse wheel turned this frame, away from the player (up) positive.
    static float GetMouseWheel();

    // The window's drawable size in pixels; the reference phone until a backend says otherwise.
    static glm::ivec2 ScreenSize();
    static float Aspect();  // width / height

    // --- Feeding, between frames ---
    // Ended touches leave, the others become stationary, deltas and this-frame flags clear.
    static void NewFrame();
    static void TouchDown(int fingerId, glm::vec2 position);
    static void TouchMove(int fingerId, glm::vec2 position);
    static void TouchUp(int fingerId, glm::vec2 position, bool isCanceled = false);
    static void MouseMove(glm::vec2 position);
    static void MouseButton(int button, bool isDown);
    static void KeyDown(Key key);
    static void MouseWheel(float notches);
    // Every touch canceled and the mouse buttons let go without a click: the window went away
    // while a finger or a button was down, and what comes after is no longer that gesture.
    static void CancelPointers();
    static void SetScreenSize(int widthPx, int heightPx);

    // Everything released and forgotten; the screen back to the reference size (tests, relaunch).
    static void Reset();
};

}  // namespace engine
