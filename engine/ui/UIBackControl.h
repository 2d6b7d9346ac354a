// The mark on the control that the back key presses: a popup's close cross, a panel's backdrop, the
// plain collect of a reward. The event system presses the topmost marked button a finger could
// reach when Escape (a phone's back button) goes down: a full-screen layer drawn above puts the
// controls beneath it out of reach, so the back key closes one thing at a time, from the top, and
// does nothing while nothing that closes is shown (the bare home screen, a guide's speech).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class UIBackControl : public Component {
    ENGINE_COMPONENT(UIBackControl)
public:
    void Reflect(Reflector&) override {}
};

}  // namespace engine
