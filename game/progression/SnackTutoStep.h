// The tutorial's third step, at the snack stands: the camera follows the first passenger again, and
// the first snack sold at any listed stand, to whichever customer, stops the game for one line of the
// guide. Nothing is bought.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/progression/TutoStep.h"

namespace game {

class FoodDrinkZone;

class SnackTutoStep : public TutoStep {
    ENGINE_COMPONENT(SnackTutoStep)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_FoodDrinkZones", m_FoodDrinkZones); }
    std::string CheckAuthored() const override;

    void StartStep() override;

    std::vector<engine::Ref<FoodDrinkZone>> m_FoodDrinkZones;

private:
    void OnSnackSold();
};

}  // namespace game
