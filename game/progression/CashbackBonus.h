// The cash gift: a lump sum worth some seconds of the complex's income, drawn anew each time its
// popup opens and paid exactly as shown when accepted, with the full-screen coin burst.
#pragma once

#include <cstdint>

#include "game/progression/Bonus.h"

namespace game {

class CashbackBonus : public Bonus {
    ENGINE_COMPONENT(CashbackBonus)
public:
    void Reflect(engine::Reflector& r) override {
        Bonus::Reflect(r);
        r.Field("m_TotalSecondsEarnings", m_TotalSecondsEarnings, engine::Range<int32_t>{0, BonusData::c_MaxSeconds});
        r.Field("m_PercentageRandom", m_PercentageRandom, engine::Range<float>{0.0f, 1.0f});
    }

    // Pays the gift drawn by the last GetRewardLabel.
    void ProcessReward() override;
    // Draws the gift: income per second × (T ± p·T seconds) × the income multiplier without the
    // boost. "<sprite=0>" and the amount in the short format.
    std::string GetRewardLabel() override;

    double GetLastReward() const { return m_LastReward; }

    int32_t m_TotalSecondsEarnings = 60;  // T, seconds of income
    float m_PercentageRandom = 0.2f;      // p, the spread as a fraction of T

private:
    double m_LastReward = 0.0;
};

}  // namespace game
