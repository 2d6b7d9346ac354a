// The name on a cinema room's plate ("ROOM 2"), from the room's place in the wing: every room is
// one template, so its number comes from its zone id ("Room_Name_0" + id + 1, upper-cased outside
// the tags), written again whenever the id changes (the wing numbers its rooms at start).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"

namespace game {

class Zone;

class RoomNamePlate : public engine::Component {
    ENGINE_COMPONENT(RoomNamePlate)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Zone", m_Zone);
        r.Field("m_Label", m_Label);
    }

    void Update() override;

private:
    engine::Ref<Zone> m_Zone;
    engine::Ref<engine::TextLabel> m_Label;
    int m_ShownId = -1;
};

}  // namespace game
