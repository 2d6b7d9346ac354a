// The tutorial's last step: the guide's farewell, then the road opens again, every zone and every
// panel button is usable, and the tutorial ends. So that the complex does not stand still while the
// first road cars drive the length of the road, a car sets out from each generator of
// m_CarsOnTheWay, placed along the road near the parking, as the farewell begins, and the camera
// follows the first of them into the lot while the game runs on; these generators never run on
// their own.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/agents/NodeGenerator.h"
#include "game/progression/TutoStep.h"

namespace game {

class FinalStepTuto : public TutoStep {
    ENGINE_COMPONENT(FinalStepTuto)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_CarsOnTheWay", m_CarsOnTheWay); }
    std::string CheckAuthored() const override;

    void StartStep() override;

    std::vector<engine::Ref<NodeGenerator>> m_CarsOnTheWay;

private:
    void OnFarewellRead();
};

}  // namespace game
