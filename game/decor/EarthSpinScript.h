// A spinning globe: turns its object about the world's up axis at `speed` degrees per second of game
// time, so the speed-up bonus spins it faster and a pause of the game's time stops it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EarthSpinScript : public engine::Component {
    ENGINE_COMPONENT(EarthSpinScript)
public:
    void Reflect(engine::Reflector& r) override { r.Field("speed", speed); }
    void Update() override;

    float speed = 10.0f;
};

}  // namespace game
