#include "app/sim/SimFinger.h"

#include "app/WidgetTap.h"
#include "engine/input/Input.h"

namespace app {

bool SimFinger::FeedFrame() {
    if (m_Input.HasPending()) {
        m_Input.FeedNextFrame();
        return true;
    }
    if (!m_IsTapping) return false;
    // The release was seen last frame; this one starts with nothing held.
    engine::Input::NewFrame();
    m_IsTapping = false;
    return true;
}

bool SimFinger::TapOn(const engine::SceneObject& widget) {
    if (!PlanTap(m_Input, widget)) return false;
    m_IsTapping = true;
    return true;
}

void SimFinger::TapAt(glm::vec2 screenPoint) {
    m_Input.Tap(screenPoint);
    m_IsTapping = true;
}

}  // namespace app
