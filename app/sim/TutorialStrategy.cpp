/*
 * Plays the tutorial by looking up its current target after each frame, then passes the frame
 * calls on to the inner strategy. OnFrame starts a tap and BeforeFrame feeds it to the input, so
 * no new target is sought while a tap is under way. Begin must run first, since every duration is
 * measured from the times it stores.
 */
#include "app/sim/TutorialStrategy.h"

#include "engine/core/Time.h"
#include "game/economy/Zone.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/FinalStepTuto.h"
#include "game/progression/TutorialManager.h"

namespace app {

namespace {

bool IsTutorialRunning() {
    const game::TutorialManager* tutorial = game::TutorialManager::Instance();
    return tutorial && tutorial->IsInTuto();
}

game::Zone* FindParking() {
    const game::ZoneManager* zones = game::ZoneManager::Instance();
    return zones ? zones->GetZoneByTag("Parking", 0) : nullptr;
}

}  // namespace

void TutorialStrategy::Begin() {
    m_StartReal = engine::Time::RealTimeSinceStartup();
    m_StartGame = engine::Time::TimeSinceStart();
    if (!IsTutorialRunning()) OnTutorialEnd();
}

void TutorialStrategy::BeforeFrame() {
    // A frame the finger feeds is withheld from the inner strategy, even once the tutorial is
    // over.
    if (m_Finger.FeedFrame()) return;
    if (m_IsOver) m_Inner->BeforeFrame();
}

void TutorialStrategy::OnFrame() {
    // Comes before the m_IsOver branch because the first car may park after the tutorial has
    // ended.
    WatchFirstCar();
    if (m_IsOver) {
        m_Inner->OnFrame();
        return;
    }
    if (m_Finger.IsTapping()) return;
    if (!IsTutorialRunning()) {
        OnTutorialEnd();
        return;
    }
    PlayTutorial();
}

void TutorialStrategy::PlayTutorial() {
    const TutorialTarget target = FindTutorialTarget();
    if (target.wait == TutorialWait::NONE) {
        m_ReadySince.reset();
        return;
    }
    const double now = engine::Time::RealTimeSinceStartup();
    if (!m_ReadySince) m_ReadySince = now;
    const double delay = target.wait == TutorialWait::SPEECH ? c_ReadSeconds : c_ReactSeconds;
    // A phrase first seen ready at 10.0 is tapped on the first frame at or after 11.0, a venue at
    // 10.5.
    if (now - *m_ReadySince < delay) return;
    // Each tap waits its own moment: a button that stays usable after a purchase is read again.
    m_ReadySince.reset();
    if (target.wait == TutorialWait::VENUE) {
        m_Finger.TapAt(target.screenPoint);
    } else if (!target.widget || !m_Finger.TapOn(*target.widget)) {
        return;
    }
    // A tap that did not start has returned above: it is not counted, and the next try waits the
    // full delay again.
    ++m_Taps;
}

void TutorialStrategy::OnTutorialEnd() {
    m_IsOver = true;
    m_PlaySeconds = engine::Time::RealTimeSinceStartup() - m_StartReal;
    m_GameSeconds = engine::Time::TimeSinceStart() - m_StartGame;
    m_Inner->Begin();
}

// From the farewell on, the road is the game's again: the first car to park after that.
void TutorialStrategy::WatchFirstCar() {
    if (m_FirstCarSeconds) return;
    if (!m_FarewellSeconds) {
        const game::TutorialManager* tutorial = game::TutorialManager::Instance();
        if (!tutorial || !dynamic_cast<const game::FinalStepTuto*>(tutorial->GetCurrentStep())) return;
        m_FarewellSeconds = engine::Time::TimeSinceStart() - m_StartGame;
        // The parking counts one customer per car parked.
        m_Parking = FindParking();
        // The baseline for the first car: with 7 here, a count of 8 stops the clock. The parking
        // is looked up only once, so without one no time is recorded.
        m_CarsAtFarewell = m_Parking ? m_Parking->GetCustomerCount() : 0;
    }
    const game::Zone* parking = m_Parking.Get();
    if (!parking || parking->GetCustomerCount() == m_CarsAtFarewell) return;
    m_FirstCarSeconds = engine::Time::TimeSinceStart() - m_StartGame;
}

}  // namespace app
