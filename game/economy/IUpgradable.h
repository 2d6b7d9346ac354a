// What a venue offers to whoever buys its upgrade tracks, addressed by category tag ("Parking_Slot"):
// apply a track's new reward after a purchase, and read a track's reward and next price. Zone
// implements it; panels, missions and the tutorial talk to venues through it.
//
// The member Upgrade hides the type game::Upgrade inside implementing classes; name the type there
// as game::Upgrade.
#pragma once

#include <string>

namespace game {

class IUpgradable {
public:
    virtual ~IUpgradable() = default;

    // After a level of the track was bought: the venue applies the new reward (opens a place,
    // shortens a period...).
    virtual void Upgrade(const std::string& categoryTag) = 0;
    // The track's effect at its current level.
    virtual double GetCurrentReward(const std::string& categoryTag) const = 0;
    // The price of the track's next level.
    virtual double GetCurrentCost(const std::string& categoryTag) const = 0;

protected:
    IUpgradable() = default;
    IUpgradable(const IUpgradable&) = default;
    IUpgradable& operator=(const IUpgradable&) = default;
};

}  // namespace game
