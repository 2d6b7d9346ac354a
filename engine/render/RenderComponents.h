// The render data types a scene file may name, registered in one call so that a new one reaches
// every game's registry without touching it.
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

inline void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<Camera>();
    registry.Register<Light>();
    registry.Register<VideoPlayer>();
}

}  // namespace engine
