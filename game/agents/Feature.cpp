/*
 * Exposes both authored end nodes to the data under their names.
 */
#include "game/agents/Feature.h"

namespace game {

void Feature::Reflect(engine::Reflector& r) {
    r.Field("m_In", m_In);
    r.Field("m_Out", m_Out);
}

}  // namespace game
