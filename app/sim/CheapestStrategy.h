// The simplest player who spends: whenever the balance covers it, buys the cheapest purchase on offer,
// a level of an open venue or the room the wing offers for sale (PurchaseStrategy says how).
#pragma once

#include "app/sim/PurchaseStrategy.h"

namespace app {

class CheapestStrategy : public PurchaseStrategy {
protected:
    std::optional<double> Rank(const ZoneTrack*, const game::CinemaRoomZone*, double cost) const override {
        return -cost;
    }
};

}  // namespace app
