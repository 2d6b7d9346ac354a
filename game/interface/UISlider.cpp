/*
 * Registers the strip's three authored fields with the reflector under their own names.
 */
#include "game/interface/UISlider.h"

#include "game/economy/ZoneManager.h"

namespace game {

void UISlider::Reflect(engine::Reflector& r) {
    r.Field("m_ContentTransform", m_ContentTransform);
    r.Field("m_ZoneManager", m_ZoneManager);
    r.Field("m_AnchoredPosition", m_AnchoredPosition);
}

}  // namespace game
