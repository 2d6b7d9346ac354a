/*
 * Decides whether one level of a track may be bought and, when it may, hands the purchase to the
 * zone by the track's tag; a refusal changes nothing and comes back as a value.
 */
#include "game/economy/UpgradePurchase.h"

#include "game/economy/Upgrade.h"
#include "game/economy/Zone.h"

namespace game {

std::string_view ToString(EPurchaseCheck check) {
    switch (check) {
        case EPurchaseCheck::OK:
            return "ok";
        case EPurchaseCheck::LOCKED:
            return "locked";
        case EPurchaseCheck::MAXED:
            return "maxed";
        case EPurchaseCheck::UNAFFORDABLE:
            return "unaffordable";
    }
    return "unknown";
}

EPurchaseCheck UpgradePurchase::Check(const Zone& zone, const Upgrade& track) {
    // The first failing test wins: a maxed track in a closed zone reports LOCKED.
    if (!zone.IsUnlock()) return EPurchaseCheck::LOCKED;
    if (track.IsMaxLevel()) return EPurchaseCheck::MAXED;
    if (!track.HaveEnoughCurrency()) return EPurchaseCheck::UNAFFORDABLE;
    return EPurchaseCheck::OK;
}

EPurchaseCheck UpgradePurchase::TryBuy(Zone& zone, const Upgrade& track) {
    const EPurchaseCheck check = Check(zone, track);
    if (check == EPurchaseCheck::OK) zone.SelectUpgrade(track.GetTag());
    return check;
}

}  // namespace game
