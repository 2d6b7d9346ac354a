// `cinema sim --tutorial`: a new player's first launch. Until the tutorial ends it plays it as a
// finger would, through the scripted input: it reads each phrase once it is typed whole, then taps
// the bubble; it taps the highlighted venue, the button with the hand and the panel's close a moment
// after each can be tapped. Then it hands over to the other strategy, which begins there. It also
// notes when the first car parks once the farewell has begun, from which on the road is the game's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/TutorialTaps.h"
#include "app/sim/SimFinger.h"
#include "app/sim/Strategy.h"
#include "engine/core/Object.h"

namespace game {
class Zone;
}

namespace app {

class TutorialStrategy : public Strategy {
public:
    // Real seconds a player takes to read the end of a phrase once it is whole, and to react to a
    // venue, a button or the close once it can be tapped.
    static constexpr double c_ReadSeconds = 1.0;
    static constexpr double c_ReactSeconds = 0.5;

    explicit TutorialStrategy(std::unique_ptr<Strategy> inner) : m_Inner(std::move(inner)) {}

    // The other strategy begins at once when there is no tutorial to play.
    void Begin() override;
    void BeforeFrame() override;
    void OnFrame() override;

    // Real and game seconds from Begin to the tutorial's end; none while it runs.
    std::optional<double> GetPlaySeconds() const { return m_PlaySeconds; }
    std::optional<double> GetGameSeconds() const { return m_GameSeconds; }
    // Game seconds from Begin to the farewell's start, and to the first car parking after that.
    std::optional<double> GetFarewellSeconds() const { return m_FarewellSeconds; }
    std::optional<double> GetFirstCarSeconds() const { return m_FirstCarSeconds; }
    // The taps it made.
    int64_t GetTaps() const { return m_Taps; }

private:
    void PlayTutorial();
    void OnTutorialEnd();
    void WatchFirstCar();

    std::unique_ptr<Strategy> m_Inner;
    SimFinger m_Finger;
    bool m_IsOver = false;
    // Real time since which the current target could be tapped.
    std::optional<double> m_ReadySince;
    double m_StartReal = 0.0;
    double m_StartGame = 0.0;
    std::optional<double> m_PlaySeconds;
    std::optional<double> m_GameSeconds;
    std::optional<double> m_FarewellSeconds;
    std::optional<double> m_FirstCarSeconds;
    engine::Ref<game::Zone> m_Parking;
    int64_t m_CarsAtFarewell = 0;
    int64_t m_Taps = 0;
};

}  // namespace app
