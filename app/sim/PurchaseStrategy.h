// A player who spends: it ranks every purchase on offer, a level of an open venue or the room the wing
// offers for sale, and buys the best one as soon as the balance covers it (the first in panel order
// among equal ranks, levels before the room), one purchase a frame, through the entry points a player
// uses: the buy button's (UpgradePurchase::TryBuy) and the room's button, pressed and released like a
// finger. A room whose construction is over is opened at once, through the same button. What "best"
// means is the one thing a strategy of this kind says (cheapest, greedy).
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "app/sim/Strategy.h"
#include "app/sim/ZoneTracks.h"
#include "engine/core/Object.h"
#include "game/economy/ZoneManager.h"
#include "game/venues/CinemaRoomZone.h"

namespace app {

class PurchaseStrategy : public Strategy {
public:
    // Prices change with purchases, which the strategy sees; a zone that opens or a level set
    // elsewhere is picked up by a fresh look this often.
    static constexpr int c_RescanFrames = 60;

    void Begin() override;
    // Most frames cost one comparison of the balance with the best purchase's price, and a look at the
    // room under construction, if there is one.
    void OnFrame() override;

    // Presses and releases the room's button as a finger does; false (and nothing happens) when a
    // finger could not: no button, a hidden canvas or a button that is not interactable.
    static bool TapRoomButton(const game::CinemaRoomZone& room);

protected:
    // How much the strategy wants a purchase that costs `cost`: higher is better, and none means not
    // at all. `track` is a level of an open venue below its maximum, `room` the room for sale; one of
    // the two is set.
    virtual std::optional<double> Rank(const ZoneTrack* track, const game::CinemaRoomZone* room, double cost) const = 0;
    // The tracks of the scene, collected again after a reload.
    const std::vector<ZoneTrack>& GetTracks() const { return m_Tracks; }

private:
    // Finds the best track that an open zone offers below its maximum, and the room for sale.
    void Scan();
    void Buy();
    // Opens the bought room once its construction is over.
    void OpenBuiltRoom();

    engine::Ref<game::ZoneManager> m_ZoneManager;  // the scene the tracks were collected in
    std::vector<ZoneTrack> m_Tracks;
    std::vector<engine::Ref<game::CinemaRoomZone>> m_Rooms;  // every room of the wing, in order
    const ZoneTrack* m_Best = nullptr;                       // invalidated by every Scan
    engine::Ref<game::CinemaRoomZone> m_RoomForSale;         // the best purchase when set
    engine::Ref<game::CinemaRoomZone> m_RoomBought;          // bought, not yet open
    double m_BestCost = std::numeric_limits<double>::infinity();
    int m_FramesSinceScan = 0;
};

}  // namespace app
