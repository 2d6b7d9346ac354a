/*
 * Holds one process-wide snapshot of touches, mouse, keys and screen size, which the feeding calls
 * write and the game reads. NewFrame retires what has ended and clears the per-frame flags, the
 * feeding calls then change the snapshot, and the reads see the result; events fed before NewFrame
 * would lose their down flags, key presses and wheel notches. A press and release within one frame
 * are spread over two: the release waits in a pending flag that the next NewFrame turns into an
 * ended phase or an up flag.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cassert>

#include <glm/vec2.hpp>

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

struct TrackedTouch {
    Touch touch;
    // A touch that ended in the frame it began still shows as Began once, then as Ended: a quick tap
    // between two frames must not vanish unseen.
    bool isEndPending = false;
    bool isCancelPending = false;
};

struct State {
    std::vector<TrackedTouch> touches;
    glm::vec2 mouse{0.0f};
    glm::vec2 mouseAtFrameStart{0.0f};
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> up{};
    // A click that went up in the frame it went down shows as held once, then as released.
    std::array<bool, kMouseButtons> isUpPending{};
    // A release that is a cancel: the primary pointer reports it as canceled.
    std::array<bool, kMouseButtons> isCanceled{};
    float wheel = 0.0f;
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};
    glm::ivec2 screen{1080, 1920};
};

// Built on first use and shared by every call below. Nothing locks it, so feeding and reading must
// happen on the same thread.
State& GetState() {
    static State state;
    return state;
}

TrackedTouch* Find(int fingerId) {
    for (TrackedTouch& tracked : GetState().touches)
        if (tracked.touch.fingerId == fingerId) return &tracked;
    return nullptr;
}

bool IsValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(GetState().touches.size());
}

// The reference points into the touch vector, so it holds only until a touch is added or removed;
// copy the touch to keep it across frames.
const Touch& Input::GetTouch(int index) {
    assert(index >= 0 && index < TouchCount());
    return GetState().touches[static_cast<size_t>(index)].touch;
}

std::optional<Touch> Input::GetPrimaryPointer() {
    const State& state = GetState();
    // Touches stay in order of arrival, so when the front one is removed the next oldest finger
    // becomes the primary pointer.
    if (!state.touches.empty()) return state.touches.front().touch;
    // The up flag keeps the pointer alive for one frame after the button is let go, so the caller
    // gets a final Ended or Canceled.
    if (!state.held[0] && !state.up[0]) return std::nullopt;
    Touch mouse;
    mouse.fingerId = 0;
    mouse.position = state.mouse;
    mouse.deltaPosition = state.mouse - state.mouseAtFrameStart;
    if (state.down[0]) {
        mouse.phase = TouchPhase::Began;
    } else if (state.up[0]) {
        mouse.phase = state.isCanceled[0] ? TouchPhase::Canceled : TouchPhase::Ended;
    } else {
        mouse.phase = mouse.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return mouse;
}

glm::vec2 Input::MousePosition() {
    return GetState().mouse;
}
bool Input::GetMouseButton(int button) {
    return IsValidButton(button) && GetState().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return IsValidButton(button) && GetState().down[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return IsValidButton(button) && GetState().up[static_cast<size_t>(button)];
}
bool Input::GetKeyDown(Key key) {
    return key != Key::Count && GetState().keysDown[static_cast<size_t>(key)];
}
float Input::GetMouseWheel() {
    return GetState().wheel;
}

glm::ivec2 Input::ScreenSize() {
    return GetState().screen;
}
float Input::Aspect() {
    const glm::ivec2 size = GetState().screen;
    // The default 1080 by 1920 gives 0.5625. A zero height gives 1 instead of dividing by zero.
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

void Input::NewFrame() {
    State& state = GetState();
    // Must run before the loop below: a touch that the loop turns to Ended has to stay for this
    // frame and is removed by the next call.
    std::erase_if(state.touches, [](const TrackedTouch& tracked) {
        return tracked.touch.phase == TouchPhase::Ended || tracked.touch.phase == TouchPhase::Canceled;
    });
    for (TrackedTouch& tracked : state.touches) {
        tracked.touch.deltaPosition = glm::vec2(0.0f);
        if (tracked.isEndPending) {
            tracked.touch.phase = tracked.isCancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            tracked.isEndPending = false;
        } else {
            tracked.touch.phase = TouchPhase::Stationary;
        }
    }
    state.mouseAtFrameStart = state.mouse;
    state.down.fill(false);
    state.up.fill(false);
    state.keysDown.fill(false);
    state.wheel = 0.0f;
    // Runs after the up flags are cleared, otherwise the releases delivered here would be wiped
    // before anyone read them.
    for (size_t button = 0; button < kMouseButtons; ++button) {
        // The cancel mark has to survive while its release is pending, so that the frame showing
        // the release can still report it as canceled.
        if (!state.up[button] && !state.isUpPending[button]) state.isCanceled[button] = false;
        if (!state.isUpPending[button]) continue;
        state.isUpPending[button] = false;
        state.held[button] = false;
        state.up[button] = true;
    }
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
    if (TrackedTouch* existing = Find(fingerId)) {
        // A finger reported down twice (a lost up event): start it over where it is now.
        existing->touch = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        // A pending end belongs to the earlier press; left set, it would end the new one at the
        // next NewFrame.
        existing->isEndPending = false;
        return;
    }
    GetState().touches.push_back({Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began}});
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
    TrackedTouch* tracked = Find(fingerId);
    if (!tracked || tracked->isEndPending) return;
    Touch& touch = tracked->touch;
    // Several moves in one frame add up: from x 10 to 14 to 19 gives a delta of 9. A touch in its
    // first frame stays Began even if it moves.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, glm::vec2 position, bool isCanceled) {
    TrackedTouch* tracked = Find(fingerId);
    if (!tracked) return;
    // Takes in the last stretch of movement before the phase changes, so the ending touch carries
    // its final position and delta.
    TouchMove(fingerId, position);
    if (tracked->touch.phase == TouchPhase::Began) {
        tracked->isEndPending = true;
        tracked->isCancelPending = isCanceled;
        return;
    }
    tracked->touch.phase = isCanceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::MouseMove(glm::vec2 position) {
    GetState().mouse = position;
}

void Input::MouseButton(int button, bool isDown) {
    if (!IsValidButton(button)) return;
    State& state = GetState();
    const auto index = static_cast<size_t>(button);
    if (isDown) {
        // A repeated down report for a held button raises no second down flag.
        if (!state.held[index]) state.down[index] = true;
        state.held[index] = true;
        state.isUpPending[index] = false;
        state.isCanceled[index] = false;
    } else if (state.held[index] && state.down[index]) {
        state.isUpPending[index] = true;
    } else if (state.held[index]) {
        state.up[index] = true;
        state.held[index] = false;
    }
}

void Input::KeyDown(Key key) {
    if (key != Key::Count) GetState().keysDown[static_cast<size_t>(key)] = true;
}

void Input::MouseWheel(float notches) {
    GetState().wheel += notches;
}

void Input::CancelPointers() {
    State& state = GetState();
    // TouchUp changes touches in place and never adds or removes one, so the loop's references
    // stay valid. Passing the touch's own position adds no movement.
    for (TrackedTouch& tracked : state.touches) TouchUp(tracked.touch.fingerId, tracked.touch.position, true);
    for (size_t button = 0; button < kMouseButtons; ++button) {
        if (!state.held[button]) continue;
        // Only GetPrimaryPointer reads this mark; GetMouseButtonUp reports a canceled release like
        // any other.
        state.isCanceled[button] = true;
        MouseButton(static_cast<int>(button), false);
    }
}

void Input::SetScreenSize(int widthPx, int heightPx) {
    GetState().screen = {widthPx, heightPx};
}

void Input::Reset() {
    GetState() = State{};
}

}  // namespace engine
