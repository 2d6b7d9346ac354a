/*
 * Tracks missions from saved progress to paid reward. Init of the base class restores and saves
 * the state, then each kind subscribes to its own game event. Those events arrive through
 * AddProgress or SetProgress, which check that progress may count, then let RefreshState decide
 * whether the goal is reached, and save. Claim turns a DONE mission into a payment. OnDestroy of
 * each kind removes its subscriptions, so whatever it subscribed to has to stay findable until
 * then.
 */
#include "game/progression/Mission.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Port.h"
#include "game/core/SaveManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/MissionManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/ProgressionViews.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/FoodDrinkZone.h"
#include "game/venues/ParkingZone.h"
#include "game/venues/TicketOfficeZone.h"

namespace game {

namespace {

// The agent type of VIP cars, which parking missions leave out.
constexpr int32_t c_VipAgentType = 1;

EMissionState StateFromSave(int stored) {
    // A value the game never writes reads as absent.
    if (stored < static_cast<int>(EMissionState::NONE) || stored > static_cast<int>(EMissionState::CLAIMED)) {
        return EMissionState::NONE;
    }
    return static_cast<EMissionState>(stored);
}

}  // namespace

// --- Mission ---

Zone* Mission::FindZone(const ZoneManager& zones, EMissionLocation location, int id) {
    // Parking and ticket office ignore id and take index 0. The dynamic casts turn a zone of
    // another type into nullptr, and callers rely on this when they static_cast the result back.
    switch (location) {
        case EMissionLocation::PARKING:
            return dynamic_cast<ParkingZone*>(zones.GetZoneByTag(Constants::ZoneTag::c_Parking, 0));
        case EMissionLocation::TICKET_OFFICE:
            return dynamic_cast<TicketOfficeZone*>(zones.GetZoneByTag(Constants::ZoneTag::c_TicketOffice, 0));
        case EMissionLocation::SNACK:
            return dynamic_cast<FoodDrinkZone*>(zones.GetZoneByTag(Constants::ZoneTag::c_Snacks, id));
        case EMissionLocation::ROOM:
            return dynamic_cast<CinemaRoomZone*>(zones.GetZoneByTag(Constants::ZoneTag::c_Room, id));
    }
    return nullptr;
}

void Mission::Init(const MissionData& missionData) {
    m_MissionData = missionData;
    // The tag is the save key, so it must be set before Fetch and Save. RefreshState sits between
    // them so that a restored count that already meets the goal is stored as DONE.
    m_Tag = m_MissionData.GetTag();
    Fetch();
    RefreshState();
    Save();
}

void Mission::Fetch() {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    m_CurrentObjective = save->GetMissionProgress(m_Tag);
    m_MissionState = StateFromSave(save->GetMissionState(m_Tag));
}

void Mission::Save() const {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    save->SaveMissionProgress(m_Tag, m_CurrentObjective);
    save->SaveMissionState(m_Tag, static_cast<int>(m_MissionState));
}

bool Mission::CanUpdateProgression() const {
    if (m_MissionState == EMissionState::DONE || m_MissionState == EMissionState::CLAIMED) return false;
    // A SINCE_SHOWN mission starts counting once SetCurrent has moved it out of NONE; a
    // SINCE_FIRST_LAUNCH mission counts in NONE too.
    return !(m_MissionState == EMissionState::NONE &&
             m_MissionData.m_StartCondition == EMissionStartCondition::SINCE_SHOWN);
}

void Mission::RefreshState() {
    // Leaving here keeps a claimed mission from turning DONE again and being paid twice, since its
    // saved progress still meets the goal. Listeners are not told in that case.
    if (m_MissionState == EMissionState::CLAIMED) return;
    if (m_CurrentObjective >= m_MissionData.m_ObjectiveCount) {
        m_MissionState = EMissionState::DONE;
        if (MissionManager* manager = MissionManager::Instance()) manager->RefreshPastille();
    }
    OnProgress.Raise(*this);
}

bool Mission::Claim() {
    if (m_MissionState != EMissionState::DONE) {
        engine::Log::Warning("Mission : " + m_Tag + " is " + std::string(engine::EnumNameOf(m_MissionState)) +
                             ", not done; nothing to claim");
        return false;
    }
    // The state changes before any money moves, so a call back into Claim during the payout finds
    // the mission no longer DONE and is refused.
    m_MissionState = EMissionState::CLAIMED;
    Save();
    if (MissionManager* manager = MissionManager::Instance()) manager->OnMissionValidated(m_Tag);
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->AddCurrency(ECurrency::PrimacyCurrency, m_MissionData.m_AmountReward);
    }
    if (CoinsBurst* fx = Port<CoinsBurst>::Find()) fx->ShowCoinsFX();
    // A reward taken is money: it must not come back after a crash, nor be lost.
    if (SaveManager* save = SaveManager::Instance()) save->Flush();
    return true;
}

void Mission::SetCurrent() {
    m_MissionState = EMissionState::CURRENT;
    Save();
}

void Mission::CheckProgressionAndSave() {
    RefreshState();
    Save();
}

// Gives a fraction, not a value out of 100: 3 of 10 gives 0.3. It is not capped, so 14 of 10 gives
// 1.4. The goal must not be 0, which MissionData::Validate refuses.
float Mission::GetPercentage() const {
    return static_cast<float>(m_CurrentObjective / m_MissionData.m_ObjectiveCount);
}

std::string Mission::GetCurrentObjective() const {
    return ExtensionInt::Format(m_CurrentObjective);
}

// Progress freezes once the goal is met, but the last step may overshoot: at 9 of 10, adding 5
// stores 14 and sets DONE, and later amounts are dropped.
void Mission::AddProgress(double amount) {
    if (!CanUpdateProgression()) return;
    m_CurrentObjective += amount;
    CheckProgressionAndSave();
}

// Replaces the count instead of adding to it, for sources that report a total, such as an upgrade
// level.
void Mission::SetProgress(double value) {
    if (!CanUpdateProgression()) return;
    m_CurrentObjective = value;
    CheckProgressionAndSave();
}

// --- MissionUpgrade ---

std::pair<Zone*, std::string> MissionUpgrade::GetUpgradeByMission(const MissionData& data) {
    const ZoneManager* zones = ZoneManager::Instance();
    Zone* zone = zones ? FindZone(*zones, data.m_Location, data.m_LocationID) : nullptr;
    if (!zone) return {nullptr, {}};
    // Rows follow the values of EMissionLocation and columns those of EUpgradeType, so a change to
    // either enum needs the same change here. ROOM (3) with FREQUENCY (1) picks
    // c_TagMovieDuration.
    static const std::string kTags[4][3] = {
        {Constants::Parking::Tag::c_TagParkingPrice, Constants::Parking::Tag::c_TagParkingRoadRate,
         Constants::Parking::Tag::c_TagParkingSlot},
        {Constants::TicketOffice::Tag::c_TagPrice, Constants::TicketOffice::Tag::c_TagCheckRate,
         Constants::TicketOffice::Tag::c_TagQueueSlots},
        {Constants::FoodDrink::Tag::c_TagPrice, Constants::FoodDrink::Tag::c_TagDeliverRate,
         Constants::FoodDrink::Tag::c_TagSaleSpots},
        {Constants::CinemaRoom::Tag::c_TagPrice, Constants::CinemaRoom::Tag::c_TagMovieDuration,
         Constants::CinemaRoom::Tag::c_TagSeats},
    };
    return {zone, kTags[static_cast<int>(data.m_Location)][static_cast<int>(data.m_UpgradeType)]};
}

// Looks the track up through the zone at each call instead of keeping a pointer to it, so a zone
// that is gone gives nullptr.
Upgrade* MissionUpgrade::GetUpgrade() const {
    const Zone* zone = m_Zone.Get();
    return zone ? zone->GetUpgrade(m_UpgradeTag) : nullptr;
}

void MissionUpgrade::Init(const MissionData& missionData) {
    Mission::Init(missionData);
    auto [zone, tag] = GetUpgradeByMission(missionData);
    m_Zone = zone;
    m_UpgradeTag = std::move(tag);
    Upgrade* upgrade = GetUpgrade();
    if (!upgrade) return;
    // The level counts whatever the state: a mission can be done the moment it is created.
    m_CurrentObjective = upgrade->GetLevel();
    // The direct assignment above skips the check in SetProgress, so even a SINCE_SHOWN mission
    // still in NONE can become DONE here. Later levels come through OnUpgrade and do obey that
    // check.
    CheckProgressionAndSave();
    // The handler holds a Ref and tests it, so an event raised after the mission is gone does
    // nothing. The other kinds use the same pattern.
    const engine::Ref<MissionUpgrade> self(this);
    m_UpgradeToken = upgrade->OnUpgrade.Add([self](int totalLevel) {
        if (self) self->OnUpgrade(totalLevel);
    });
}

void MissionUpgrade::OnDestroy() {
    if (Upgrade* upgrade = GetUpgrade()) upgrade->OnUpgrade.Remove(m_UpgradeToken);
}

void MissionUpgrade::OnUpgrade(int totalLevel) {
    SetProgress(totalLevel);
}

// --- MissionAgentReach ---

void MissionAgentReach::Init(const MissionData& missionData) {
    Mission::Init(missionData);
    const ZoneManager* zones = ZoneManager::Instance();
    Zone* zone = zones ? FindZone(*zones, missionData.m_Location, missionData.m_LocationID) : nullptr;
    if (!zone) return;
    const engine::Ref<MissionAgentReach> self(this);
    const auto onReach = [self](NodeAgent& agent) {
        if (self) self->OnReach(agent);
    };
    // Subscribes to one node and records the node with its token, which OnDestroy needs to
    // unsubscribe. With onPass the handler runs when an agent passes the node, otherwise when one
    // reaches it.
    const auto follow = [this](Node* node, bool onPass, const auto& handler) {
        if (!node) return;
        const engine::EventToken token = onPass ? node->onNodePassed.Add(handler) : node->onNodeReached.Add(handler);
        m_NodeTokens.emplace_back(node, token);
    };
    // The static casts below hold because FindZone checked the zone's type for this same location.
    switch (missionData.m_Location) {
        case EMissionLocation::PARKING:
            for (const engine::Ref<Node>& slot : static_cast<ParkingZone*>(zone)->GetAllSlotsNode()) {
                follow(slot.Get(), false, onReach);
            }
            break;
        case EMissionLocation::TICKET_OFFICE:
            for (const engine::Ref<Node>& spot : static_cast<TicketOfficeZone*>(zone)->GetAllSlotNodes()) {
                follow(spot.Get(), true, onReach);
            }
            break;
        case EMissionLocation::SNACK:
            for (const engine::Ref<Node>& spot : static_cast<FoodDrinkZone*>(zone)->GetAllSpotsNodes()) {
                follow(spot.Get(), true, onReach);
            }
            break;
        case EMissionLocation::ROOM:
            for (Node* seat : static_cast<CinemaRoomZone*>(zone)->GetAllSpotNodes()) follow(seat, false, onReach);
            break;
    }
}

void MissionAgentReach::OnDestroy() {
    for (const auto& [node, token] : m_NodeTokens) {
        // A node may have been destroyed before the mission; its Ref is then null and there is
        // nothing to remove.
        if (Node* live = node.Get()) {
            live->onNodeReached.Remove(token);
            live->onNodePassed.Remove(token);
        }
    }
    m_NodeTokens.clear();
}

void MissionAgentReach::OnReach(const NodeAgent& agent) {
    if (m_MissionData.m_Location == EMissionLocation::PARKING && agent.m_AgentType == c_VipAgentType) return;
    AddProgress(1.0);
}

// --- MissionGold ---

void MissionGold::Init(const MissionData& missionData) {
    Mission::Init(missionData);
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return;
    // Remembers the manager subscribed to, so that OnDestroy unsubscribes from that one without
    // asking for the current instance.
    m_Currency = currency;
    const engine::Ref<MissionGold> self(this);
    m_CurrencyToken = currency->OnAddCurrency.Add([self](ECurrency type, double amount) {
        if (self) self->OnChangeGoldAmount(type, amount);
    });
}

void MissionGold::OnDestroy() {
    if (CurrencyManager* currency = m_Currency.Get()) currency->OnAddCurrency.Remove(m_CurrencyToken);
}

void MissionGold::OnChangeGoldAmount(ECurrency /*currency*/, double amount) {
    // Spending never takes progress back.
    if (amount > 0.0) AddProgress(amount);
}

// --- MissionUnlock ---

void MissionUnlock::Init(const MissionData& missionData) {
    Mission::Init(missionData);
    const engine::Ref<MissionUnlock> self(this);
    const auto onUnlock = [self] {
        if (self) self->OnUnlock();
    };
    bool alreadyHappened = false;
    if (missionData.m_UnlockLocation == EMissionUnlockLocation::ROOM) {
        const ZoneManager* zones = ZoneManager::Instance();
        // FindZone has already checked the type, and a null result stays null through the cast.
        auto* room = static_cast<CinemaRoomZone*>(
            zones ? FindZone(*zones, EMissionLocation::ROOM, missionData.m_LocationID) : nullptr);
        if (room) {
            m_Source = room;
            m_UnlockToken = room->OnUnlockRoom.Add(onUnlock);
            alreadyHappened = room->IsUnlock();
        }
    } else if (PrestigeManager* prestige = PrestigeManager::Instance()) {
        m_Source = prestige;
        m_UnlockToken = prestige->OnPrestige.Add(onUnlock);
        const SaveManager* save = SaveManager::Instance();
        // A record with level 3 counts as reached at saved level 3 or above.
        alreadyHappened = save && save->GetPrestigeLevel() >= missionData.m_LocationID;
    }
    // One event does it; the record is authored with 1 so that its tag stays the same.
    m_MissionData.m_ObjectiveCount = 1.0;
    // Must come after the goal is set to 1, so that a single AddProgress(1.0) completes it: 0 + 1
    // meets 1. A mission restored as DONE or CLAIMED ignores the call.
    if (alreadyHappened) OnUnlock();
}

void MissionUnlock::OnDestroy() {
    // One token serves either source, and the casts tell which it was. A null source fails both,
    // so nothing is removed.
    engine::Component* source = m_Source.Get();
    if (auto* room = dynamic_cast<CinemaRoomZone*>(source)) room->OnUnlockRoom.Remove(m_UnlockToken);
    if (auto* prestige = dynamic_cast<PrestigeManager*>(source)) prestige->OnPrestige.Remove(m_UnlockToken);
}

void MissionUnlock::OnUnlock() {
    AddProgress(1.0);
}

}  // namespace game
