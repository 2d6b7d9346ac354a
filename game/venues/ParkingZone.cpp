#include "game/venues/ParkingZone.h"

namespace game {

void ParkingZone::Reflect(engine::Reflector& r) {
    r.Field("m_GeneratorNode", m_GeneratorNode);
}

}  // namespace game
