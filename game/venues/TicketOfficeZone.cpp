/*
 * Turns the office's tracks into sales, waiting places and serving speed. Awake subscribes to the
 * sale spots, and each customer who passes one goes to CustomerPayment with the price of that
 * moment. Because the price is read at each sale, Upgrade and OnRefreshSave handle only the other
 * two tracks: places go to the waiting line, serving time is written to the spots.
 */
#include "game/venues/TicketOfficeZone.h"

#include <glm/vec3.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/venues/CustomerPayment.h"
#include "game/venues/VenuePeriod.h"

namespace game {

using Tags = Constants::TicketOffice::Tag;

void TicketOfficeZone::Reflect(engine::Reflector& r) {
    Zone::Reflect(r);
    r.Field("m_SaleSpots", m_SaleSpots);
    r.Field("m_WaitLine", m_WaitLine);
}

void TicketOfficeZone::Awake() {
    const engine::Ref<TicketOfficeZone> self(this);
    for (const engine::Ref<NodeQueue>& spot : m_SaleSpots) {
        if (!spot) continue;
        // The callback tests its reference on each pass and does nothing once that is empty.
        spot->onNodePassed.Add([self](NodeAgent& agent) {
            if (self) self->OnTicketBought(agent);
        });
    }
}

void TicketOfficeZone::Upgrade(const std::string& categoryTag) {
    if (categoryTag == Tags::c_TagQueueSlots) {
        if (TicketOffice_WaitLine* line = m_WaitLine.Get()) line->AddSlot();
    } else if (categoryTag == Tags::c_TagCheckRate) {
        RefreshCheckRate();
    }
}

void TicketOfficeZone::OnRefreshSave(const std::string& categoryTag) {
    if (categoryTag == Tags::c_TagQueueSlots) {
        if (TicketOffice_WaitLine* line = m_WaitLine.Get()) {
            // Adds to the places already open instead of setting their number, so it must follow
            // the line's Awake, which resets the count. On a fresh line of five places, a reward
            // of 3 shows places 0 to 2.
            line->AddSlots(static_cast<int>(GetCurrentReward(categoryTag)));
        }
    } else if (categoryTag == Tags::c_TagCheckRate) {
        RefreshCheckRate();
    }
}

void TicketOfficeZone::RefreshCheckRate() {
    // A serving time of zero or less is logged and replaced by the fallback before it reaches the
    // spots.
    m_CurrentCheckRate =
        VenuePeriod::Checked(GetCurrentReward(Tags::c_TagCheckRate), "TicketOfficeZone", Tags::c_TagCheckRate);
    for (const engine::Ref<NodeQueue>& spot : m_SaleSpots) {
        if (spot) spot->m_PassRate = m_CurrentCheckRate;
    }
}

void TicketOfficeZone::OnTicketBought(NodeAgent& agent) {
    CustomerPayment::Pay(*this, agent, GetCurrentReward(Tags::c_TagPrice));
}

double TicketOfficeZone::GetEarnings() const {
    const double price = GetCurrentReward(Tags::c_TagPrice);
    const double spots = static_cast<double>(m_SaleSpots.size());
    // Takes the raw track value, not m_CurrentCheckRate, so a value of zero or less gives no
    // earnings. Price 10, three spots and 5 seconds give 6 per second.
    const double rate = GetCurrentReward(Tags::c_TagCheckRate);
    const double earnings = VenuePeriod::Earnings(price * spots, rate, "TicketOfficeZone", Tags::c_TagCheckRate);
    engine::Log::Info("TICKET OFFICE EARNINGS : " + engine::Culture::FormatGeneral(earnings));
    return earnings;
}

std::vector<engine::Ref<Node>> TicketOfficeZone::GetAllSlotNodes() const {
    return {m_SaleSpots.begin(), m_SaleSpots.end()};
}

std::string TicketOfficeZone::CheckAuthored() const {
    if (m_SaleSpots.empty()) return "the office has no m_SaleSpots";
    if (!m_WaitLine) return "the office has no m_WaitLine";
    for (size_t i = 0; i < m_SaleSpots.size(); ++i) {
        if (!m_SaleSpots[i]) return "m_SaleSpots " + std::to_string(i) + " is empty";
    }
    return {};
}

}  // namespace game
