// One row of seats of a cinema room. Its places are the nodes that lead out of the row's seats: they
// stay locked, so seated customers stay seated, except during the one frame after a film.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/agents/Node.h"

namespace game {

class CinemaTheaterLane : public engine::Component {
    ENGINE_COMPONENT(CinemaTheaterLane)
public:
    void Reflect(engine::Reflector& r) override;

    void LockPlaces();
    void UnlockPlaces();

    // --- Authored ---
    std::vector<engine::Ref<Node>> m_Places;
    engine::Ref<Node> m_NodeIn;   // where customers come into the row
    engine::Ref<Node> m_NodeOut;  // where they leave it

private:
    void SetPlacesLocked(bool isLocked);
};

}  // namespace game
