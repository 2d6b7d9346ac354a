// The tutorial's second step, at the ticket office: the first ticket sold stops the game, the guide
// explains, and the player taps the office and buys three levels of faster cashiers, each paid by
// the tutorial.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/progression/TutoStep.h"

namespace game {

class NodeAgent;
class TicketOfficeZone;

class TicketSaleTutoStep : public TutoStep {
    ENGINE_COMPONENT(TicketSaleTutoStep)
public:
    static constexpr std::string_view c_CategoryTag = "TicketOffice_CheckRate";
    static constexpr int c_ButtonId = 1;
    static constexpr int c_CountStepUpgrade = 3;

    void Reflect(engine::Reflector& r) override { r.Field("m_TicketOfficeZone", m_TicketOfficeZone); }
    std::string CheckAuthored() const override;

    void StartStep() override;
    std::optional<Exercise> GetExercise() const override;

    engine::Ref<TicketOfficeZone> m_TicketOfficeZone;

private:
    void OnTicketSold();
    void OnPanelClosed();
};

}  // namespace game
