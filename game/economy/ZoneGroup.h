// The zones of one kind of venue, in order (the food and drinks stands, the cinema rooms): the group
// gives each zone its id, its index here, and sums their income. The ZoneManager holds every group;
// the depth of a group's position bounds the camera's travel.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/Zone.h"

namespace game {

class ZoneGroup : public engine::Component {
    ENGINE_COMPONENT(ZoneGroup)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_Zones", m_Zones); }

    // Initialises zone i with id i, in order.
    virtual void Init();
    // The depth (world z) of the group's position.
    virtual float GetMaxDepth() const;

    void MakeAllZoneSelectable();
    void MakeAllZoneUnselectable();
    // Income per second of the open zones, before the income multiplier.
    double GetZoneEarnings() const;
    // Zone `id`, or nullptr for an id out of range or a zone that is gone.
    Zone* GetZone(int id) const;

    // In id order; an absent list in the scene is an empty one.
    std::vector<engine::Ref<Zone>> m_Zones;
};

}  // namespace game
