// The VIP bonus: while its reward runs, the parking's first road generator spawns only its second
// template, the VIP car (whose customers pay double). The generator lists the ordinary car first and
// the VIP car second; the boot refuses a scene whose VIP bonus finds fewer than two entries there.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/progression/Bonus.h"

namespace game {

class NodeGenerator;
class ParkingZone;

class VIPBonus : public Bonus {
    ENGINE_COMPONENT(VIPBonus)
public:
    void Reflect(engine::Reflector& r) override;

    void ProcessReward() override;
    void EndReward(bool restartTimer) override;
    // "VIP CARS ONLY (60 SEC)".
    std::string GetRewardLabel() override;

    // The generator whose templates the reward reweights, or nullptr (logged once asked).
    NodeGenerator* GetGenerator() const;
    int32_t GetLastWeightNormal() const { return m_LastWeightNormal; }

    engine::Ref<ParkingZone> m_ParkingZone;

private:
    int32_t m_LastWeightNormal = 0;
    // Whether the weights are the reward's: an end restores only what a start changed.
    bool m_IsReweighted = false;
};

}  // namespace game
