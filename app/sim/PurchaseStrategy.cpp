#include "app/sim/PurchaseStrategy.h"

#include "engine/ui/Button.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/UpgradePurchase.h"
#include "game/venues/CinemaUnlockButton.h"
#include "game/venues/CinemaZoneGroup.h"
#include "game/widgets/UIFullUpgradeButton.h"

namespace app {

namespace {

std::vector<engine::Ref<game::CinemaRoomZone>> CollectRooms() {
    std::vector<engine::Ref<game::CinemaRoomZone>> rooms;
    const game::ZoneManager* manager = game::ZoneManager::Instance();
    if (!manager) return rooms;
    for (const engine::Ref<game::ZoneGroup>& group : manager->m_ZoneGroups) {
        const auto* wing = dynamic_cast<const game::CinemaZoneGroup*>(group.Get());
        if (!wing) continue;
        for (const engine::Ref<game::CinemaRoomZone>& room : wing->GetRooms()) {
            if (room) rooms.push_back(room);
        }
    }
    return rooms;
}

// Only the next room in line shows its button, for sale, under construction or built; an open
// room's is hidden. Asked first, it spares the other rooms' look into the save.
bool IsOffered(const game::CinemaRoomZone& room) {
    const game::CinemaUnlockButton* button = room.GetUnlockButton();
    return button && button->IsShown();
}

// A room a finger could buy now or later: its button is offered and it is not bought.
bool IsForSale(const game::CinemaRoomZone& room) {
    return !room.IsCinemaBought() && !room.IsUnlock() && room.GetRoomData();
}

bool IsWaitingToOpen(const game::CinemaRoomZone& room) {
    return room.IsCinemaBought() && !room.IsUnlock();
}

}  // namespace

bool PurchaseStrategy::TapRoomButton(const game::CinemaRoomZone& room) {
    const game::CinemaUnlockButton* button = room.GetUnlockButton();
    const game::UIFullUpgradeButton* face = button ? button->GetButton() : nullptr;
    // The finger lands on the engine button under the room's button, as the event system delivers it.
    engine::Button* control = face ? face->GetSceneObject().GetComponent<engine::Button>() : nullptr;
    if (!control || !button->IsShown() || !control->IsInteractable()) return false;
    control->Press();
    control->Release(true);
    return true;
}

void PurchaseStrategy::Begin() {
    Scan();
}

void PurchaseStrategy::OnFrame() {
    if (++m_FramesSinceScan >= c_RescanFrames) Scan();
    if (m_RoomBought) OpenBuiltRoom();
    const game::CurrencyManager* currency = game::CurrencyManager::Instance();
    if ((!m_Best && !m_RoomForSale) || !currency ||
        !currency->HaveEnoughCurrency(game::ECurrency::PrimacyCurrency, m_BestCost)) {
        return;
    }
    // The price in hand may be a few frames old: look again before buying.
    Scan();
    Buy();
}

void PurchaseStrategy::Buy() {
    if (game::CinemaRoomZone* room = m_RoomForSale.Get()) {
        if (TapRoomButton(*room) && room->IsCinemaBought()) {
            m_RoomBought = room;
            Scan();
        }
        return;
    }
    if (!m_Best) return;
    if (game::UpgradePurchase::TryBuy(*m_Best->zone, *m_Best->Get()) == game::EPurchaseCheck::OK) Scan();
}

void PurchaseStrategy::OpenBuiltRoom() {
    game::CinemaRoomZone* room = m_RoomBought.Get();
    // Asked first and on every frame of the construction: the routine's state costs nothing, while
    // the purchase and open states read the save under keys built as text.
    if (room && room->IsUnderConstruction()) return;
    // The tap hides the button and the wing opens the room a moment later, on its own.
    if (!room || !IsWaitingToOpen(*room) || TapRoomButton(*room)) m_RoomBought = nullptr;
}

void PurchaseStrategy::Scan() {
    m_FramesSinceScan = 0;
    // A reloaded scene (a prestige) has zones of its own, whose tracks are built on its first frame.
    if (m_ZoneManager.Get() != game::ZoneManager::Instance() || m_Tracks.empty()) {
        m_ZoneManager = game::ZoneManager::Instance();
        m_Tracks = CollectZoneTracks();
        m_Rooms = CollectRooms();
        m_RoomBought = nullptr;
    }
    m_Best = nullptr;
    m_RoomForSale = nullptr;
    m_BestCost = std::numeric_limits<double>::infinity();
    std::optional<double> bestRank;
    for (const ZoneTrack& candidate : m_Tracks) {
        const game::Upgrade* track = candidate.Get();
        if (!track || !candidate.zone->IsUnlock() || track->IsMaxLevel()) continue;
        const double cost = track->GetCurrentCost();
        const std::optional<double> rank = Rank(&candidate, nullptr, cost);
        if (rank && (!bestRank || *rank > *bestRank)) {
            m_Best = &candidate;
            m_BestCost = cost;
            bestRank = rank;
        }
    }
    for (const engine::Ref<game::CinemaRoomZone>& ref : m_Rooms) {
        game::CinemaRoomZone* room = ref.Get();
        if (!room || !IsOffered(*room)) continue;
        // A room bought in an earlier run, or by another hand, is opened when built all the same.
        if (!m_RoomBought && IsWaitingToOpen(*room)) m_RoomBought = room;
        if (!IsForSale(*room)) continue;
        const auto price = static_cast<double>(room->GetRoomData()->m_SellPrice);
        const std::optional<double> rank = Rank(nullptr, room, price);
        if (rank && (!bestRank || *rank > *bestRank)) {
            m_Best = nullptr;
            m_RoomForSale = room;
            m_BestCost = price;
            bestRank = rank;
        }
    }
}

}  // namespace app
