// The ticket office: customers from the parking queue in its waiting line, then buy a ticket at one of
// its sale spots, each serving one customer at a time for the serving time; passing a spot pays the
// ticket price. Tracks: price ("TicketOffice_Price"), waiting places ("TicketOffice_QueueSlots"),
// serving time ("TicketOffice_CheckRate").
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/NodeQueue.h"
#include "game/economy/Zone.h"
#include "game/venues/TicketOffice_WaitLine.h"

namespace game {

class TicketOfficeZone : public Zone {
    ENGINE_COMPONENT(TicketOfficeZone)
public:
    TicketOfficeZone() = default;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;

    void Upgrade(const std::string& categoryTag) override;
    void OnRefreshSave(const std::string& categoryTag) override;
    // (price × spots) / serving time; logs "TICKET OFFICE EARNINGS : " and the value.
    double GetEarnings() const override;

    // Writes the serving time of the track to every spot, a customer being served included.
    void RefreshCheckRate();
    void OnTicketBought(NodeAgent& agent);
    // The sale spots as nodes, in list order: missions watch them.
    std::vector<engine::Ref<Node>> GetAllSlotNodes() const;
    float GetCurrentCheckRate() const { return m_CurrentCheckRate; }

    std::string CheckAuthored() const override;

    std::vector<engine::Ref<NodeQueue>> m_SaleSpots;
    engine::Ref<TicketOffice_WaitLine> m_WaitLine;

private:
    float m_CurrentCheckRate = 0.0f;
};

}  // namespace game
