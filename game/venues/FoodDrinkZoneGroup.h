// The food and drinks stands of the complex: each stand's zone id is its index here, so each keeps
// its own levels and save keys.
#pragma once

#include "game/economy/ZoneGroup.h"

namespace game {

class FoodDrinkZoneGroup : public ZoneGroup {
    ENGINE_COMPONENT(FoodDrinkZoneGroup)
};

}  // namespace game
