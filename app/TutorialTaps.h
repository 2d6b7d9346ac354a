// Where the tutorial waits for a finger, for the headless tools (the runner's `tuto` commands and
// `cinema sim --tutorial`): read from what the player sees, never from the steps' own state. The
// bubble once its phrase is typed whole and the bubble takes taps; the highlighted venue, at the
// screen point over its tappable box; the panel button with the hand, once a finger can use it; the
// panel's close, once the hint points at it.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace app {

enum class TutorialWait { NONE, SPEECH, VENUE, BUTTON, CLOSE };

struct TutorialTarget {
    TutorialWait wait = TutorialWait::NONE;
    // The widget to tap: the bubble's tap area, the buy button, the exit hint (a tap through it
    // lands on the panel's backdrop). None for a venue.
    const engine::SceneObject* widget = nullptr;
    // Where a venue is tapped, in screen pixels (top left origin).
    glm::vec2 screenPoint{0.0f};
};

// What a finger can tap for the tutorial now; NONE while it only watches (a car on its way, a view
// fading in, a venue off the screen or under the interface).
TutorialTarget FindTutorialTarget();

// "speech", "venue", "button", "close" or "none".
std::string_view NameOf(TutorialWait wait);
// The name's wait; none for a word that is not one.
std::optional<TutorialWait> TutorialWaitNamed(std::string_view name);

}  // namespace app
