// The parking venue. For now it only owns the road generators that spawn the cars: the agent
// registry takes them as its generators, and the tutorial and the VIP bonus address them by index.
// It becomes a zone, with its places, tracks and payments, when the venues are built.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/agents/NodeGenerator.h"

namespace game {

class ParkingZone : public engine::Component {
    ENGINE_COMPONENT(ParkingZone)
public:
    void Reflect(engine::Reflector& r) override;

    // The road generators; the tutorial spawns from 0 and 1, the VIP bonus reweights 0.
    std::vector<engine::Ref<NodeGenerator>> m_GeneratorNode;
};

}  // namespace game
