// The simplest player who spends: whenever the balance covers it, buys the cheapest level on offer
// across every open venue (the first in panel order among equal prices), one purchase a frame, through
// the buy button's own entry point (UpgradePurchase::TryBuy).
#pragma once

#include <limits>
#include <vector>

#include "app/sim/Strategy.h"
#include "app/sim/ZoneTracks.h"
#include "engine/core/Object.h"
#include "game/economy/ZoneManager.h"

namespace app {

class CheapestStrategy : public Strategy {
public:
    // Prices change with purchases, which the strategy sees; a zone that opens or a level set
    // elsewhere is picked up by a fresh look this often.
    static constexpr int c_RescanFrames = 60;

    void Begin() override;
    // Most frames cost one comparison of the balance with the cheapest price found.
    void OnFrame() override;

private:
    // Finds the cheapest track that an open zone offers below its maximum.
    void Scan();

    engine::Ref<game::ZoneManager> m_ZoneManager;  // the scene the tracks were collected in
    std::vector<ZoneTrack> m_Tracks;
    const ZoneTrack* m_Cheapest = nullptr;  // invalidated by every Scan
    double m_CheapestCost = std::numeric_limits<double>::infinity();
    int m_FramesSinceScan = 0;
};

}  // namespace app
