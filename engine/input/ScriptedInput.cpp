/*
 * Plans gestures as a queue holding one list of events per frame and plays one list into Input per
 * call, so gestures run one after another in the order they were added.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr int kFingerId = 0;
}

void ScriptedInput::Tap(glm::vec2 position) {
    m_Frames.push_back({{Action::Down, position}});
    m_Frames.push_back({{Action::Up, position}});
}

void ScriptedInput::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    // Avoids a division by zero. Four frames from 0 to 100 move to 25, 50, 75 and 100, six frames
    // in all with press and release.
    frames = std::max(frames, 1);
    m_Frames.push_back({{Action::Down, from}});
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        m_Frames.push_back({{Action::Move, from + (to - from) * t}});
    }
    m_Frames.push_back({{Action::Up, to}});
}

void ScriptedInput::FeedNextFrame() {
    // Runs even with nothing planned, so that the last gesture's ended touch is cleared.
    Input::NewFrame();
    if (m_Frames.empty()) return;
    for (const Event& event : m_Frames.front()) {
        switch (event.action) {
            case Action::Down:
                Input::TouchDown(kFingerId, event.position);
                break;
            case Action::Move:
                Input::TouchMove(kFingerId, event.position);
                break;
            case Action::Up:
                Input::TouchUp(kFingerId, event.position);
                break;
        }
    }
    m_Frames.pop_front();
}

}  // namespace engine
