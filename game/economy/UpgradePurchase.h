// The purchase of one level as the panel's buy button makes it: the checks that decide whether the
// button may buy, in the order the player hears of them, then Zone::SelectUpgrade. The runner's `buy`
// and the simulator's strategies buy through here too, so every purchase passes the same checks.
#pragma once

#include <string_view>

namespace game {

class Upgrade;
class Zone;

// Why a purchase cannot be made, or OK when it can.
enum class EPurchaseCheck {
    OK,
    LOCKED,        // the zone is not open
    MAXED,         // the track is at its maximum level
    UNAFFORDABLE,  // the balance does not cover the next price
};

// "ok", "locked", "maxed", "unaffordable": the words the runner prints.
std::string_view ToString(EPurchaseCheck check);

class UpgradePurchase {
public:
    // `track` is one of `zone`'s tracks. Reads the zone's unlock, the track's level and the balance.
    static EPurchaseCheck Check(const Zone& zone, const Upgrade& track);
    // Buys one level of `track` when Check allows it (SelectUpgrade spends the price shown), and says
    // why not otherwise, changing nothing.
    static EPurchaseCheck TryBuy(Zone& zone, const Upgrade& track);
};

}  // namespace game
