/*
 * Builds the tap collider once, in Awake, from the authored fields; later changes to them do not
 * reach the box.
 */
#include "game/interface/ClickableZone.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/core/ExtensionVector2.h"

namespace game {

void ClickableZone::Awake() {
    engine::SceneObject& object = GetSceneObject();
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetCenter(ExtensionVector2::ToVector3({m_RectClickableScale.x, m_RectClickableScale.y}, 0.0f));
    // The rectangle's width runs along x and its height along z. A height layer of 2 makes the box
    // 0.5 units tall.
    box.SetSize({m_RectClickableScale.z, 0.25f * static_cast<float>(m_HeightLayer), m_RectClickableScale.w});
    object.SetLayer(engine::LayerMask::NameToLayer("Clickable"));
}

}  // namespace game
