/*
 * Polls the zone's id on each update and builds the translated text only when the id differs from
 * the last one written.
 */
#include "game/venues/RoomNamePlate.h"

#include <string>

#include "engine/ui/RichText.h"
#include "game/core/Localization.h"
#include "game/economy/Zone.h"

namespace game {

void RoomNamePlate::Update() {
    const Zone* zone = m_Zone.Get();
    engine::TextLabel* label = m_Label.Get();
    if (!zone || !label || zone->GetZoneID() == m_ShownId) return;
    m_ShownId = zone->GetZoneID();
    // Id 0 looks up "Room_Name_01".
    label->SetText(
        engine::UpperCaseOutsideTags(Localization::Translate("Room_Name_0" + std::to_string(m_ShownId + 1))));
}

}  // namespace game
