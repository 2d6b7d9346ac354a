// A round gauge of the older panels' art; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CircleFillBar : public engine::Component {
    ENGINE_COMPONENT(CircleFillBar)
};

}  // namespace game
