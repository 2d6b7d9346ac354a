// The render data types a scene file may name (and the material records their renderers name),
// registered in one call each so that a new one reaches every game's registry without touching it.
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RecordRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

inline void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<Camera>();
    registry.Register<Light>();
    registry.Register<MeshRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<VideoPlayer>();
}

inline void RegisterRenderRecords(RecordRegistry& registry) {
    registry.Register<AnimatorController>();
    registry.Register<Material>();
}

}  // namespace engine
