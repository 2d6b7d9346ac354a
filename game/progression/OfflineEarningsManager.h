// Pays the income earned while the game was away: a tenth of the live rate, for at least 30 and at
// most 240 minutes, doubled. Offered on the first frame and at every return from the background when
// the player was away (since the last trip to the background) for 30 minutes or more; the popup
// (OfflineEarningsView) collects it, or twice as much.
#pragma once

#include "game/core/SingletonMB.h"

namespace game {

class OfflineEarningsManager : public SingletonMB<OfflineEarningsManager> {
    ENGINE_COMPONENT(OfflineEarningsManager)
public:
    // Called on the first frame and at every return from the background.
    void RetrieveOfflineEarnings();
    // The amount for an absence of `minutes`, clamped to the paid range.
    double ProcessReward(double minutes) const;
    // A testing aid: offers the amount for `minutes` whatever the threshold.
    void ForceRetrieveOfflineEarnings(int minutes);
    // Adds the amount last offered, once or twice.
    void Collect();
    void CollectDouble();

    // The amount last offered; 0 before any.
    double offlineReward = 0.0;
    // How many times the game asked (start-up and returns), for tests of the start-up.
    int GetRetrieveCount() const { return m_RetrieveCount; }

private:
    void Offer(double minutes);

    int m_RetrieveCount = 0;
};

}  // namespace game
