// Marks the object whose position and rotation the camera takes when its venue is selected. A zone
// names it in m_FocusPoint; the marker only lets authors and tools find the points.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CameraFocusPoint : public engine::Component {
    ENGINE_COMPONENT(CameraFocusPoint)
};

}  // namespace game
