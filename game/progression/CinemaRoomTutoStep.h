// The tutorial's fourth step, in the first cinema room: the first customer to reach a seat stops the
// game, the guide explains, and the player taps the room and buys three levels of its quality, each
// paid by the tutorial. The game goes on without a closing line.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/progression/TutoStep.h"

namespace game {

class CinemaRoomZone;

class CinemaRoomTutoStep : public TutoStep {
    ENGINE_COMPONENT(CinemaRoomTutoStep)
public:
    static constexpr std::string_view c_CategoryTag = "CinemaRoom_Quality";
    static constexpr int c_ButtonId = 0;
    static constexpr int c_CountStepUpgrade = 3;

    void Reflect(engine::Reflector& r) override { r.Field("m_RoomZone", m_RoomZone); }
    std::string CheckAuthored() const override;

    void StartStep() override;
    std::optional<Exercise> GetExercise() const override;

    engine::Ref<CinemaRoomZone> m_RoomZone;

private:
    void OnSeatReached();
    void OnPanelClosed();
};

}  // namespace game
