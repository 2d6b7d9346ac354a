// The speed-up bonus: while its reward runs, game time goes 1.75 times as fast as real time
// (agents, queues, generators, screenings); the bonus timers, the camera and the panels do not.
#pragma once

#include "game/progression/Bonus.h"

namespace game {

class SpeedUpBonus : public Bonus {
    ENGINE_COMPONENT(SpeedUpBonus)
public:
    static constexpr float c_TimeScale = 1.75f;

    void ProcessReward() override;
    void EndReward(bool restartTimer) override;
    // "SPEED X2 (30 SEC)".
    std::string GetRewardLabel() override;
};

}  // namespace game
