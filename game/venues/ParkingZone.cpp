/*
 * Turns the number of places bought into open anchors, and the cars' arrivals and departures into
 * running payments. Saved places and new purchases both end in AddParkingSlot, which opens the
 * visible places in list order and then enlarges the overflow lot. An anchor's reach event starts
 * the car's Collector, which reads price and period from this zone and reports its income back to
 * it; the pass event stops it. Awake must run before any place is added, because it fills the list
 * they are opened from and resets the count.
 */
#include "game/venues/ParkingZone.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/venues/Collector.h"
#include "game/venues/VenuePeriod.h"

namespace game {

namespace {

// Tells cars from their passengers, who raise events on the same anchors.
const std::string kCarTag = "Car";

}  // namespace

void ParkingZone::Reflect(engine::Reflector& r) {
    Zone::Reflect(r);
    r.Field("m_ParkingSlotsReordorable", m_ParkingSlotsReordorable);
    r.Field("m_UndergroundParkingSlot", m_UndergroundParkingSlot);
    r.Field("m_ParkingEntrance", m_ParkingEntrance);
    r.Field("m_BusyPlaceCount", m_BusyPlaceCount);
    r.Field("m_TotalPlaceCount", m_TotalPlaceCount);
    r.Field("m_GeneratorNode", m_GeneratorNode);
}

// --- Set-up ---

void ParkingZone::Awake() {
    m_CurrencyManager = CurrencyManager::Instance();
    // The list used at run time is a copy: a place added to the authored list after this point is
    // neither opened nor listened to.
    m_ParkingSlots = m_ParkingSlotsReordorable.m_Slots;
    for (const engine::Ref<ParkingSlot>& slot : m_ParkingSlots) {
        if (slot) slot->SetSlotActive(false);
    }
    m_CurrentActiveSlots = 0;
    for (const engine::Ref<ParkingSlot>& slot : m_ParkingSlots) {
        if (Node* anchor = slot ? slot->m_NodeAnchor.Get() : nullptr) ListenTo(*anchor);
    }
    if (NodeAnchor* overflow = m_UndergroundParkingSlot.Get()) ListenTo(*overflow);
}

void ParkingZone::ListenTo(Node& anchor) {
    // The handlers are not removed in this class, so they hold a Ref and test it before each call.
    // Listening twice to one anchor would run both handlers twice per event.
    const engine::Ref<ParkingZone> self(this);
    anchor.onNodeReached.Add([self](NodeAgent& agent) {
        if (self) self->OnCarPark(agent);
    });
    anchor.onNodePassed.Add([self](NodeAgent& agent) {
        if (self) self->OnCarLeave(agent);
    });
}

std::string ParkingZone::CheckAuthored() const {
    // Reads the authored list, since m_ParkingSlots stays empty until Awake.
    for (size_t i = 0; i < m_ParkingSlotsReordorable.m_Slots.size(); ++i) {
        const ParkingSlot* slot = m_ParkingSlotsReordorable.m_Slots[i].Get();
        if (!slot) return "m_ParkingSlotsReordorable place " + std::to_string(i) + " is empty";
        if (std::string reason = slot->CheckAuthored(); !reason.empty()) {
            return "place " + std::to_string(i) + " (" + slot->GetSceneObject().GetName() + "): " + reason;
        }
    }
    // Every place bought beyond the visible ones adds one to it: -1 (unlimited) would become 0, closed.
    if (const NodeAnchor* overflow = m_UndergroundParkingSlot.Get(); overflow && overflow->m_Capacity < 0) {
        return "the overflow anchor " + overflow->GetSceneObject().GetName() + " has capacity " +
               std::to_string(overflow->m_Capacity) + "; it must be 0 or more";
    }
    for (size_t g = 0; g < m_GeneratorNode.size(); ++g) {
        const NodeGenerator* generator = m_GeneratorNode[g].Get();
        // An empty generator entry is accepted, unlike an empty place.
        if (!generator) continue;
        for (const NodeGenerator::AgentWeight& entry : generator->m_AgentsToGenerate) {
            const NodeAgent* car = entry.m_Agent.Get();
            // Only agents tagged as cars need a Collector; OnCarPark and OnCarLeave ignore the
            // others.
            if (car && car->GetSceneObject().GetTag() == kCarTag && !car->GetSceneObject().GetComponent<Collector>()) {
                return "generator " + std::to_string(g) + " (" + generator->GetSceneObject().GetName() +
                       ") spawns the \"Car\" " + car->GetSceneObject().GetName() + ", which has no Collector";
            }
        }
    }
    return {};
}

// --- Tracks ---

void ParkingZone::Upgrade(const std::string& categoryTag) {
    // The price and period tracks need no work here: their rewards are read again whenever they
    // are used.
    if (categoryTag == Constants::Parking::Tag::c_TagParkingSlot) AddParkingSlot();
}

void ParkingZone::OnRefreshSave(const std::string& categoryTag) {
    if (categoryTag == Constants::Parking::Tag::c_TagParkingSlot) {
        // The reward is the total number of places, not an increment, and it is added to what is
        // already open. The result is right only from the zero count that Awake leaves.
        AddParkingSlots(static_cast<int>(GetCurrentReward(categoryTag)));
    }
}

void ParkingZone::AddParkingSlot() {
    // With 6 visible places, 8 calls open all six, then raise the overflow capacity by 2, and the
    // count ends at 8.
    if (m_CurrentActiveSlots < static_cast<int>(m_ParkingSlots.size())) {
        if (ParkingSlot* slot = m_ParkingSlots[static_cast<size_t>(m_CurrentActiveSlots)].Get()) {
            slot->SetSlotActive(true);
        }
    } else if (NodeAnchor* overflow = m_UndergroundParkingSlot.Get()) {
        overflow->m_Capacity += 1;
    }
    // Also the index of the next place to open, so it advances even when the entry was empty. It
    // passes the list's size once the overflow lot grows.
    ++m_CurrentActiveSlots;
}

void ParkingZone::AddParkingSlots(int count) {
    for (int i = 0; i < count; ++i) AddParkingSlot();
}

double ParkingZone::GetEarnings() const {
    // An estimate for a full parking, whatever cars are really there: price 10, 4 places and a
    // period of 5 give 8.
    const double price = GetCurrentReward(Constants::Parking::Tag::c_TagParkingPrice);
    const double slots = GetCurrentReward(Constants::Parking::Tag::c_TagParkingSlot);
    const double period = GetCurrentReward(Constants::Parking::Tag::c_TagParkingRoadRate);
    const double earnings =
        VenuePeriod::Earnings(price * slots, period, "ParkingZone", Constants::Parking::Tag::c_TagParkingRoadRate);
    engine::Log::Info("PARKING EARNINGS : " + engine::Culture::FormatGeneral(earnings));
    return earnings;
}

// --- Decor ---

void ParkingZone::InitVisualLevels(int stepLevel) {
    Zone::InitVisualLevels(stepLevel);
    // Closed places get the step too, so one that opens later already has the right decor.
    for (const engine::Ref<ParkingSlot>& slot : m_ParkingSlots) {
        if (slot) slot->OnUnlockNewStep(stepLevel);
    }
}

void ParkingZone::OnNewStep(const std::string& tag, int step) {
    Zone::OnNewStep(tag, step);
    for (const engine::Ref<ParkingSlot>& slot : m_ParkingSlots) {
        if (slot) slot->OnUnlockNewStep(step);
    }
}

// --- Cars ---

void ParkingZone::OnCarPark(NodeAgent& agent) {
    // Passengers coming back raise the anchor's reach event too.
    if (agent.GetSceneObject().GetTag() != kCarTag) return;
    Collector* collector = agent.GetSceneObject().GetComponent<Collector>();
    if (!collector) {
        engine::Log::Error("ParkingZone : the car " + agent.GetSceneObject().GetName() + " has no Collector");
        return;
    }
    // Must be read before StartCollect, after which the car is already collecting. A repeated
    // reach event during one visit still refreshes the Collector's parking and priority, but does
    // not count a second customer.
    const bool isNewVisit = !collector->IsCollecting();
    collector->StartCollect(*this, agent.m_AgentLevel);
    if (isNewVisit) CountCustomer();
}

void ParkingZone::OnCarLeave(NodeAgent& agent) {
    if (agent.GetSceneObject().GetTag() != kCarTag) return;
    // A car without a Collector is passed over silently; OnCarPark has its own error for that
    // case.
    if (Collector* collector = agent.GetSceneObject().GetComponent<Collector>()) collector->EndCollect();
}

std::vector<engine::Ref<Node>> ParkingZone::GetAllSlotsNode() const {
    std::vector<engine::Ref<Node>> nodes;
    nodes.reserve(m_ParkingSlots.size());
    // An empty place yields a null node instead of being skipped, so indices match the place list.
    for (const engine::Ref<ParkingSlot>& slot : m_ParkingSlots) nodes.push_back(slot ? slot->m_NodeAnchor : nullptr);
    return nodes;
}

// --- Counters ---

void ParkingZone::Update() {
    const NodeGroup* entrance = m_ParkingEntrance.Get();
    ShowCount(m_BusyPlaceCount.Get(), entrance ? entrance->GetCount() : 0, m_ShownBusy);
    ShowCount(m_TotalPlaceCount.Get(), m_CurrentActiveSlots, m_ShownTotal);
}

// `shown` starts at -1, so a first count of 0 is written too. With no label it is left unchanged,
// so a label set later gets its text at the next update.
void ParkingZone::ShowCount(engine::TextLabel3D* label, int32_t count, int32_t& shown) {
    if (!label || count == shown) return;
    label->SetText(std::to_string(count));
    shown = count;
}

}  // namespace game
