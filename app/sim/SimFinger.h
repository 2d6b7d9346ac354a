// The finger of the simulator's players that tap the interface: a planned tap goes through the
// scripted input a frame at a time (press, release), and the frame after the release starts with
// nothing held, so the next tap is seen as a new one.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/ScriptedInput.h"

namespace engine {
class SceneObject;
}

namespace app {

class SimFinger {
public:
    // Feeds this frame's part of the tap under way; false when there is none and the frame is the
    // player's own.
    bool FeedFrame();
    // A tap is planned or being fed.
    bool IsTapping() const { return m_IsTapping; }
    // Plans a tap at the widget's centre; false (nothing planned) when it is not on the screen.
    bool TapOn(const engine::SceneObject& widget);
    void TapAt(glm::vec2 screenPoint);

private:
    engine::ScriptedInput m_Input;
    bool m_IsTapping = false;
};

}  // namespace app
