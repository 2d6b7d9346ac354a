// The tutorial's first step, at the parking. The road is closed and the game paused while the guide
// welcomes the player; then two cars come, the camera following the second. The first to park stops
// the game: the guide explains, the player taps the parking and buys one place, paid by the
// tutorial. Until then every place lets out a single passenger, and only once the panel is closed; the
// camera then follows the first passenger out, through the steps after this one.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/progression/TutoStep.h"

namespace game {

class NodeAgent;
class ParkingZone;

class ParkingTutoStep : public TutoStep {
    ENGINE_COMPONENT(ParkingTutoStep)
public:
    // The exercised track, its panel button and the levels bought.
    static constexpr std::string_view c_CategoryTag = "Parking_Slot";
    static constexpr int c_ButtonId = 2;
    static constexpr int c_CountStepUpgrade = 1;
    // The road generators the two cars come from, in this order; the camera follows the second.
    static constexpr int c_FirstGenerator = 1;
    static constexpr int c_FollowedGenerator = 0;

    void Reflect(engine::Reflector& r) override { r.Field("m_ParkingZone", m_ParkingZone); }
    std::string CheckAuthored() const override;

    void StartStep() override;
    std::optional<Exercise> GetExercise() const override;

    engine::Ref<ParkingZone> m_ParkingZone;

private:
    void OnFirstCarsWelcomed();
    void OnAnchorReached(NodeAgent& agent);
    void OnPanelClosed();
    void OnRoadOpened();
    void OnPassengerCreated(NodeAgent& passenger);
    // Every authored place: its passengers held back or let out, one at a time or in groups.
    void HoldPassengers(bool isHeld);
};

}  // namespace game
