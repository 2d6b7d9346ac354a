/*
 * Switches the panel's scene object on and off and holds the zone that a subclass draws.
 */
#include "game/interface/UIZoneInterface.h"

#include "engine/core/SceneObject.h"
#include "game/economy/Zone.h"

namespace game {

void UIZoneInterface::Show() {
    GetSceneObject().SetActive(true);
}

void UIZoneInterface::Hide() {
    GetSceneObject().SetActive(false);
}

void UIZoneInterface::Init(Zone* zone) {
    m_Zone = engine::Ref<Zone>(zone);
}

Zone* UIZoneInterface::GetZone() const {
    return m_Zone.Get();
}

bool UIZoneInterface::IsShown() const {
    // Also false while a parent object is inactive, even after Show.
    return GetSceneObject().IsActiveInHierarchy();
}

}  // namespace game
