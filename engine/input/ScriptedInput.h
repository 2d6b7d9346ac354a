// The input backend of tests and the scenario runner: pointer gestures planned in screen pixels and
// fed frame by frame, as a finger (touch 0) would. The driver calls FeedNextFrame before each frame
// while HasPending; a tap is a press frame and a release frame, a drag a press, FRAMES frames of even
// movement and a release.
#pragma once

#include <deque>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class ScriptedInput {
public:
    void Tap(glm::vec2 position);
    void Drag(glm::vec2 from, glm::vec2 to, int frames);

    bool HasPending() const { return !m_Frames.empty(); }
    // Input::NewFrame, then the next planned frame's events.
    void FeedNextFrame();

private:
    enum class Action { Down, Move, Up };
    struct Event {
        Action action;
        glm::vec2 position;
    };
    std::deque<std::vector<Event>> m_Frames;
};

}  // namespace engine
