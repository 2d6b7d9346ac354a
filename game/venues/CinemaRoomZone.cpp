/*
 * Takes one cinema room from an empty site to a venue that earns. OnCreate gives the room its id
 * and price and hooks up the site's button; the first click pays and saves the purchase date, and
 * a click after the construction opens the room through the ZoneManager. The saved date is the
 * only record of progress: the countdown on the button is worked out from it again at creation, on
 * return from the background and when a count ends. Once the room is open, the theater's seat
 * nodes report passing agents, and each report becomes a payment. The id must be set before
 * anything touches the saved purchase, because it is part of the key.
 */
#include "game/venues/CinemaRoomZone.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Localization.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"
#include "game/decor/UnlockableVisual.h"
#include "game/economy/ZoneManager.h"
#include "game/services/TamberKit.h"
#include "game/venues/CustomerPayment.h"

namespace game {

// Index:
//   --- Set-up ---                  copy, fields, creation, Init, OnCreate, buttons, Hide
//   --- Purchase and construction ---
//   --- Zone ---                    opening, tracks, decor, income
//   --- Customers ---

// --- Set-up ---

void CinemaRoomZone::Reflect(engine::Reflector& r) {
    Zone::Reflect(r);
    r.Field("m_Theater", m_Theater);
    r.Field("m_CinemaCore", m_CinemaCore);
    r.Field("m_EmptyRoom", m_EmptyRoom);
    r.Field("m_ConstructionFX", m_ConstructionFX);
    r.Field("m_WaitingConstructionFX", m_WaitingConstructionFX);
    r.Field("m_ConstructionLook", m_ConstructionLook);
    r.Field("m_HiddenLook", m_HiddenLook);
    r.Field("m_NodeStart", m_NodeStart);
    r.Field("m_NodeEntry", m_NodeEntry);
    r.Field("m_NodeTP", m_NodeTP);
    r.Field("m_NodeExit", m_NodeExit);
    r.Field("m_DefaultExit", m_DefaultExit);
    r.Field("m_WallBehind", m_WallBehind);
    r.Field("m_Content", m_Content);
    r.Field("m_DebugRemoveTimerConstruction", m_DebugRemoveTimerConstruction);
}

// An id of -1 means the room has not been created yet; the purchase check, the money handler and
// the return from the background all test for it. The core is shrunk almost to nothing rather than
// switched off, and OnUnlock brings it back.
void CinemaRoomZone::Awake() {
    SetZoneID(-1);
    if (engine::SceneObject* core = m_CinemaCore.Get()) core->SetLocalScale(glm::vec3(0.0001f));
    m_Focusable = true;
}

void CinemaRoomZone::OnDestroy() {
    StopListening();
}

// Drops the money, click and seat subscriptions. Each source is looked up through its reference
// first, as it may be gone before the room is. Tokens go back to 0, which means "not subscribed",
// so a second call does nothing.
void CinemaRoomZone::StopListening() {
    if (CurrencyManager* currency = m_ListenedCurrency.Get(); currency && m_MoneyToken != 0) {
        currency->OnRefreshMoney.Remove(m_MoneyToken);
    }
    m_ListenedCurrency = nullptr;
    m_MoneyToken = 0;
    if (CinemaUnlockButton* button = m_ListenedButton.Get(); button && m_ClickToken != 0) {
        button->OnClickUnlock.Remove(m_ClickToken);
    }
    m_ListenedButton = nullptr;
    m_ClickToken = 0;
    for (auto& [node, token] : m_SeatTokens) {
        if (Node* seat = node.Get()) seat->onNodePassed.Remove(token);
    }
    m_SeatTokens.clear();
}

// The countdown only takes one off per wait, so it cannot be relied on to have followed the time
// spent away. Working it out again from the saved date corrects it.
void CinemaRoomZone::OnApplicationPause(bool isInBackground) {
    if (!isInBackground && GetZoneID() >= 0) RefreshCineCountdownConstruction();
}

// Prepares the theater and listens to its seats. A missing room record is logged and treated as a
// waiting time of 0; the set-up carries on.
void CinemaRoomZone::Init(int zoneId) {
    const RoomZoneData* data = GetRoomData();
    if (!data) engine::Log::Error("CinemaRoomZone : " + GetSceneObject().GetName() + " has no room record");
    m_WaitingTime = data ? data->m_WaitingTime : 0;
    // Old seat handlers go first: with Init run twice and both sets kept, one customer leaving a
    // seat would pay twice.
    for (auto& [node, token] : m_SeatTokens) {
        if (Node* seat = node.Get()) seat->onNodePassed.Remove(token);
    }
    m_SeatTokens.clear();
    if (CinemaTheater* theater = m_Theater.Get()) {
        theater->Init(m_WaitingTime);
        // The handlers hold a checked reference instead of a bare this, so an event that comes
        // after the room is destroyed does nothing.
        const engine::Ref<CinemaRoomZone> self(this);
        for (Node* seat : theater->GetAllSpotNodes()) {
            const engine::EventToken token = seat->onNodePassed.Add([self](NodeAgent& agent) {
                if (self) self->OnAgentLeave(agent);
            });
            m_SeatTokens.emplace_back(seat, token);
        }
    } else {
        engine::Log::Error("CinemaRoomZone : " + GetSceneObject().GetName() + " has no theater");
    }
    // The base runs last, so anything it triggers in this class finds the theater and its seats
    // already prepared.
    Zone::Init(zoneId);
}

// Makes the room a purchasable site. Order matters: the id comes before any use of the purchase
// key, and the price before Lock compares it with the balance.
void CinemaRoomZone::OnCreate(int roomId, Node* tpNode) {
    CurrencyManager* currency = CurrencyManager::Instance();
    // The token test keeps a repeated OnCreate from adding a second money handler.
    if (currency && m_MoneyToken == 0) {
        const engine::Ref<CinemaRoomZone> self(this);
        m_MoneyToken = currency->OnRefreshMoney.Add([self](ECurrency type, double total) {
            if (self) self->RefreshCurrency(type, total);
        });
        m_ListenedCurrency = currency;
    }
    engine::SceneObject* site = m_EmptyRoom.Get();
    if (site) site->SetActive(true);
    m_UnlockButton = site ? site->GetComponent<CinemaUnlockButton>() : nullptr;
    if (CinemaUnlockButton* button = m_UnlockButton.Get())
        button->RefreshDescription(Localization::Translate("Room_Construct"));
    SetZoneID(roomId);
    const RoomZoneData* data = GetRoomData();
    m_UnlockPrice = data ? data->m_SellPrice : 0;
    if (CinemaTheater* theater = m_Theater.Get()) {
        // Seats start closed; OnRefreshSave opens the number already earned, and Upgrade adds one
        // at a time.
        theater->CloseAllSeats();
        theater->PlugExitNodes(tpNode);
    }
    // Lock sets the button by the balance, as for an unbought room. The refresh must follow it,
    // because for a room already paid for it replaces that state with the countdown or the unlock
    // label.
    Lock();
    RefreshCineCountdownConstruction();
}

// The button is cached by OnCreate; before that, or if the cached one is gone, it is looked up on
// the site.
CinemaUnlockButton* CinemaRoomZone::GetUnlockButton() const {
    if (CinemaUnlockButton* button = m_UnlockButton.Get()) return button;
    const engine::SceneObject* site = m_EmptyRoom.Get();
    return site ? site->GetComponent<CinemaUnlockButton>() : nullptr;
}

void CinemaRoomZone::EnableButton() {
    if (CinemaUnlockButton* button = GetUnlockButton()) button->ActivateCanvas(true);
}

void CinemaRoomZone::DisableButton() {
    if (CinemaUnlockButton* button = GetUnlockButton()) button->ActivateCanvas(false);
}

void CinemaRoomZone::Hide() {
    m_Focusable = false;
    if (engine::SceneObject* content = m_Content.Get()) content->SetActive(false);
    if (engine::SceneObject* look = m_HiddenLook.Get()) look->SetActive(true);
}

// --- Purchase and construction ---

void CinemaRoomZone::Lock() {
    // Closes the way in for agents until OnUnlock clears the flag.
    if (Node* entry = m_NodeEntry.Get()) entry->m_Locked = true;
    CinemaUnlockButton* button = m_UnlockButton.Get();
    if (!button) return;
    if (engine::SceneObject* zoneButton = button->m_ZoneButton.Get()) zoneButton->SetActive(true);
    // Subscribes only when the button has changed. Two handlers on one button would make a single
    // tap do both steps: the first would buy the room, and the second would find it bought and
    // start opening it at once.
    if (m_ListenedButton.Get() != button) {
        if (CinemaUnlockButton* old = m_ListenedButton.Get(); old && m_ClickToken != 0)
            old->OnClickUnlock.Remove(m_ClickToken);
        const engine::Ref<CinemaRoomZone> self(this);
        m_ClickToken = button->OnClickUnlock.Add([self] {
            if (self) self->OnClickUnlockButton();
        });
        m_ListenedButton = button;
    }
    const CurrencyManager* currency = CurrencyManager::Instance();
    if (currency && currency->HaveEnoughCurrency(ECurrency::PrimacyCurrency, m_UnlockPrice)) {
        UnlockButton();
    } else {
        LockButton();
    }
}

void CinemaRoomZone::UnlockButton() {
    CinemaUnlockButton* button = m_UnlockButton.Get();
    if (!button) return;
    button->UnlockButton();
    button->RefreshPrice(m_UnlockPrice);
}

void CinemaRoomZone::LockButton() {
    CinemaUnlockButton* button = m_UnlockButton.Get();
    if (!button) return;
    button->LockButton();
    button->RefreshPrice(m_UnlockPrice);
}

// Follows the balance while the room is still for sale. After the purchase the button belongs to
// the construction, and a change of balance must not put the price back on it. A balance equal to
// the price is enough: at a price of 500, 500 unlocks the button and 499 locks it.
void CinemaRoomZone::RefreshCurrency(ECurrency currencyType, double totalCurrency) {
    if (currencyType != ECurrency::PrimacyCurrency || IsCinemaBought() || GetZoneID() < 0) return;
    if (m_UnlockPrice <= totalCurrency) {
        UnlockButton();
    } else {
        LockButton();
    }
}

// One button serves two steps, told apart by the saved purchase: the first click pays and starts
// the construction, a later one opens the room. Between them the refresh keeps the button locked
// while time remains.
void CinemaRoomZone::OnClickUnlockButton() {
    if (!IsCinemaBought()) {
        CurrencyManager* currency = CurrencyManager::Instance();
        // The button is only tappable while the balance covers the price; a tap that slipped
        // through anyway must not leave the player in debt.
        if (!currency || !currency->HaveEnoughCurrency(ECurrency::PrimacyCurrency, m_UnlockPrice)) {
            engine::Log::Error("CinemaRoomZone : cannot pay for room " + std::to_string(GetZoneID()));
            return;
        }
        // A money event raised by this payment still sees an unbought room and sets the button by
        // the balance. Saving the date and then refreshing hands the button over to the
        // construction.
        currency->AddCurrency(ECurrency::PrimacyCurrency, -static_cast<double>(m_UnlockPrice));
        ReportRoomEvent("ON_BUY_ROOM");
        SetTimerCountdownConstruction();
        RefreshCineCountdownConstruction();
        return;
    }
    if (engine::ParticleSystem* waiting = m_WaitingConstructionFX.Get()) waiting->Stop();
    if (engine::ParticleSystem* opening = m_ConstructionFX.Get()) opening->Play();
    // The button's canvas goes before the delay starts, since another click would start another
    // UnlockAfterDelay.
    if (CinemaUnlockButton* button = m_UnlockButton.Get()) button->DeactivateCanvas();
    StartRoutine(UnlockAfterDelay());
    ReportRoomEvent("ON_UNLOCK_ROOM");
}

engine::Routine CinemaRoomZone::UnlockAfterDelay() {
    co_await engine::WaitSeconds{c_UnlockDelaySeconds};
    UnlockNewRoom();
}

void CinemaRoomZone::ReportRoomEvent(const char* eventName) const {
    const SaveManager* save = GetSaveManager();
    TamberKit::TrackCustomEvent(eventName, {{"TOTAL_TIME", Session::TotalTimePlayed()},
                                            {"PRESTIGE_ID", save ? save->GetPrestigeLevel() : 0},
                                            {"ZONE_ID", GetZoneID()}});
}

// Opening goes through the manager by id rather than straight to this room. Without a manager the
// room stays closed, but its saved purchase is kept.
void CinemaRoomZone::UnlockNewRoom() {
    if (ZoneManager* zones = ZoneManager::Instance()) {
        zones->UnlockRoom(GetZoneID());
        return;
    }
    engine::Log::Error("CinemaRoomZone : no zone manager to open room " + std::to_string(GetZoneID()));
}

// Gives each room its own saved entry: room 3 uses the prefix followed by "3".
std::string CinemaRoomZone::BoughtKey() const {
    return c_BoughtKeyPrefix + std::to_string(GetZoneID());
}

// True means paid for, not open; IsUnlock tells the latter. A room without an id, or a game
// without a save manager, counts as not bought.
bool CinemaRoomZone::IsCinemaBought() const {
    const SaveManager* save = GetSaveManager();
    return GetZoneID() >= 0 && save && save->HasRoomPurchase(BoughtKey());
}

// Saves the present moment as the purchase date, replacing any earlier one. That is why the
// refresh can also use it to restart a construction.
void CinemaRoomZone::SetTimerCountdownConstruction() {
    if (SaveManager* save = GetSaveManager()) save->SaveRoomPurchaseDate(BoughtKey(), engine::Time::LocalNow());
}

// A stored date that does not read as one counts as absent: the default is now, which restarts the
// construction rather than opening the room early.
double CinemaRoomZone::GetTimerCountdownConstruction() const {
    // The clock is read once and serves as the default too, so a missing date gives exactly 0
    // seconds, not a slightly negative time that would look like a clock set back.
    const engine::DateTime now = engine::Time::LocalNow();
    const SaveManager* save = GetSaveManager();
    const engine::DateTime bought = (save ? save->GetRoomPurchaseDate(BoughtKey()) : std::nullopt).value_or(now);
    return (now - bought).TotalSeconds();
}

// Brings the look, the button and the countdown in line with the saved date. It can be called at
// any moment after OnCreate, as it keeps no progress of its own and replaces a countdown already
// running.
void CinemaRoomZone::RefreshCineCountdownConstruction() {
    // An open room has no construction left to show, even when its purchase key says bought.
    const bool isBuilding = IsCinemaBought() && !IsUnlock();
    if (engine::SceneObject* look = m_ConstructionLook.Get(); look && look->IsActiveSelf() != isBuilding)
        look->SetActive(isBuilding);
    if (!isBuilding) return;
    // The record gives minutes: 5 becomes 300 seconds. Without a record the total is 0, so a
    // bought room is ready at once.
    const double total = static_cast<double>(GetRoomData() ? GetRoomData()->m_ConstructionTime : 0) * 60.0;
    double elapsed = GetTimerCountdownConstruction();
    // A clock set back puts the purchase in the future: the construction starts again from now, once,
    // rather than holding the room until the clock catches up, years later maybe.
    if (elapsed < 0.0) {
        // Elapsed is negative here, so adding its opposite to now gives back the saved date: at
        // -30 the purchase lies 30 seconds ahead.
        engine::Log::Warning("CinemaRoomZone : room " + std::to_string(GetZoneID()) + " was bought at " +
                             engine::Time::LocalNow().AddSeconds(-elapsed).ToText() +
                             ", after now (the clock went back); its construction starts again from now");
        SetTimerCountdownConstruction();
        elapsed = 0.0;
    }
    // The old countdown must end before another starts, or both would write to the same label.
    StopRoutine(m_ConstructionCountdown);
    m_ConstructionCountdown = {};
    CinemaUnlockButton* button = m_UnlockButton.Get();
    // Elapsed equal to the duration is finished too: a purchase on a whole second would otherwise
    // restart a countdown of zero seconds, which ends at once and refreshes again, for ever.
    if (m_DebugRemoveTimerConstruction || elapsed >= total) {
        // The construction is over: the button offers the opening and no countdown starts. The
        // room itself waits for the player's click.
        if (button) {
            button->UnlockButton();
            button->RefreshUnlockLabel(Localization::Translate("General_Unlock"));
        }
        return;
    }
    if (engine::ParticleSystem* waiting = m_WaitingConstructionFX.Get(); waiting && !waiting->IsPlaying())
        waiting->Play();
    if (button) {
        button->LockButton();
        button->RefreshDescription(Localization::Translate("Room_InConstruction"));
    }
    // Cutting the fraction off elapsed rounds the remainder up: with 300 in total and 120.7
    // elapsed, 180 are left rather than 179.3, so the count does not end early. The minimum of 1
    // keeps a count of no length from ending at once and refreshing again.
    const long long secondsLeft = static_cast<long long>(total) - static_cast<long long>(std::trunc(elapsed));
    m_ConstructionCountdown = StartRoutine(ConstructionCountdown(secondsLeft > 0 ? secondsLeft : 1));
}

// Shows the time left, then waits a real second: from 3 the label reads 3, 2, 1, and the loop ends
// three seconds after it began.
engine::Routine CinemaRoomZone::ConstructionCountdown(long long secondsLeft) {
    while (secondsLeft > 0) {
        if (CinemaUnlockButton* button = m_UnlockButton.Get()) button->RefreshUnlockLabel(FormatCountdown(secondsLeft));
        --secondsLeft;
        co_await engine::WaitRealSeconds{1.0};
    }
    // The handle is cleared first so that the refresh, which stops the routine it holds, does not
    // stop the one now running. The refresh then checks the saved date again, and starts another
    // count if time remains.
    m_ConstructionCountdown = {};
    RefreshCineCountdownConstruction();
}

// Writes hours, minutes and seconds, with the days in front only when there are some: 3661 gives
// "01:01:01" and 93784 gives "1.02:03:04". It expects a count that is not negative.
std::string CinemaRoomZone::FormatCountdown(long long seconds) {
    const long long days = seconds / 86400;
    const int hours = static_cast<int>((seconds / 3600) % 24);
    const int minutes = static_cast<int>((seconds / 60) % 60);
    const int rest = static_cast<int>(seconds % 60);
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof(text), "%lld.%02d:%02d:%02d", days, hours, minutes, rest);
    } else {
        std::snprintf(text, sizeof(text), "%02d:%02d:%02d", hours, minutes, rest);
    }
    return text;
}

// --- Zone ---

void CinemaRoomZone::OnUnlock() {
    // The room can be opened while a count is still running; left alone, the count would go on
    // writing to the button.
    StopRoutine(m_ConstructionCountdown);
    m_ConstructionCountdown = {};
    if (engine::SceneObject* look = m_ConstructionLook.Get()) look->SetActive(false);
    if (engine::ParticleSystem* waiting = m_WaitingConstructionFX.Get()) waiting->Stop();
    if (engine::SceneObject* site = m_EmptyRoom.Get()) {
        if (auto* visual = site->GetComponent<UnlockableVisual>()) visual->LockVisual(false);
    }
    if (engine::SceneObject* core = m_CinemaCore.Get()) {
        if (auto* visual = core->GetComponent<UnlockableVisual>()) {
            visual->Activate();
            visual->UnlockVisual();
        } else {
            // Without a visual to bring the core in, its scale is set directly, undoing the
            // shrinking done in Awake.
            core->SetLocalScale(glm::vec3(1.0f));
        }
    }
    // The way in is open before the event is raised, so listeners find a room that agents can
    // already enter.
    if (Node* entry = m_NodeEntry.Get()) entry->m_Locked = false;
    OnUnlockRoom.Raise();
}

// Applies one newly bought level. Seats grow by one, while the movie duration is read again in
// full. A price upgrade needs nothing here, because the price is read at each payment.
void CinemaRoomZone::Upgrade(const std::string& categoryTag) {
    if (categoryTag == Constants::CinemaRoom::Tag::c_TagSeats) {
        if (CinemaTheater* theater = m_Theater.Get()) theater->OpenSeat(1);
    } else if (categoryTag == Constants::CinemaRoom::Tag::c_TagMovieDuration) {
        RefreshMovieDuration();
    }
}

// Restores the levels already owned. Unlike Upgrade it opens the whole number of seats in one
// call: a current reward of 4 opens 4, counted from the closed theater that OnCreate left.
void CinemaRoomZone::OnRefreshSave(const std::string& categoryTag) {
    if (categoryTag == Constants::CinemaRoom::Tag::c_TagSeats) {
        if (CinemaTheater* theater = m_Theater.Get()) {
            theater->OpenSeat(static_cast<int>(GetCurrentReward(categoryTag)));
        }
    } else if (categoryTag == Constants::CinemaRoom::Tag::c_TagMovieDuration) {
        RefreshMovieDuration();
    }
}

void CinemaRoomZone::InitVisualLevels(int stepLevel) {
    Zone::InitVisualLevels(stepLevel);
    if (CinemaTheater* theater = m_Theater.Get()) theater->OnUnlockNewStep(stepLevel);
}

// The theater receives only the step number, whichever category reached it.
void CinemaRoomZone::OnNewStep(const std::string& tag, int step) {
    Zone::OnNewStep(tag, step);
    if (CinemaTheater* theater = m_Theater.Get()) theater->OnUnlockNewStep(step);
}

void CinemaRoomZone::RefreshMovieDuration() {
    if (CinemaTheater* theater = m_Theater.Get()) {
        theater->ChangeMovieDuration(
            static_cast<float>(GetCurrentReward(Constants::CinemaRoom::Tag::c_TagMovieDuration)));
    }
}

// One showing and the wait that goes with it: a duration of 20 and a wait of 5 make a cycle of 25.
double CinemaRoomZone::GetTotalTimeCycle() const {
    return GetCurrentReward(Constants::CinemaRoom::Tag::c_TagMovieDuration) + static_cast<double>(m_WaitingTime);
}

// Estimates income per unit of time as if every open seat were filled in every cycle: a price of
// 10, 4 seats and a cycle of 25 give 1.6. Actual payments come from OnAgentLeave, not from this
// figure.
double CinemaRoomZone::GetEarnings() const {
    const double quality = GetCurrentReward(Constants::CinemaRoom::Tag::c_TagPrice);
    const double seats = GetCurrentReward(Constants::CinemaRoom::Tag::c_TagSeats);
    const double cycle = GetTotalTimeCycle();
    // A cycle of no length is a data error (the scene test checks it); an infinite income would
    // poison every total it enters.
    const double earnings = cycle > 0.0 ? (quality * seats) / cycle : 0.0;
    engine::Log::Info("CINEMA ROOM " + std::to_string(GetZoneID()) +
                      " EARNINGS : " + engine::Culture::FormatGeneral(earnings));
    return earnings;
}

// --- Lookups ---

Node* CinemaRoomZone::GetEntryNode() const {
    const CinemaTheater* theater = m_Theater.Get();
    return theater ? theater->GetEntryNode() : nullptr;
}

std::vector<Node*> CinemaRoomZone::GetAllSpotNodes() const {
    const CinemaTheater* theater = m_Theater.Get();
    return theater ? theater->GetAllSpotNodes() : std::vector<Node*>{};
}

// Null when there is no record or when it is of another zone type, so callers must test the
// result.
const RoomZoneData* CinemaRoomZone::GetRoomData() const {
    return dynamic_cast<const RoomZoneData*>(m_ZoneData.Get());
}

// --- Customers ---

void CinemaRoomZone::OnAgentLeave(NodeAgent& agent) {
    // The price is read when the agent passes the seat node, so an upgrade bought during a movie
    // already counts for the customers watching it.
    CustomerPayment::Pay(*this, agent, GetCurrentReward(Constants::CinemaRoom::Tag::c_TagPrice));
}

}  // namespace game
