// The physics types a scene file may name.
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

inline void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>();
}

}  // namespace engine
