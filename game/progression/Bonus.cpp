/*
 * Runs a bonus's cycle as a chain of coroutines, with one countdown handle shared by all phases.
 * The hidden countdown adds the menu button and hands over to the waiting one, which cancels the
 * offer when it runs out; opening the popup stops that countdown, and Validate or Cancel carries
 * on from there. m_State records the current step and guards Validate and ForceEnd. The menu is
 * looked up again at each use, and without one the cycle still runs.
 */
#include "game/progression/Bonus.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Port.h"
#include "game/core/Session.h"
#include "game/progression/ProgressionViews.h"
#include "game/services/TamberKit.h"

namespace game {

namespace {

BonusMenu* Menu() {
    return Port<BonusMenu>::Find();
}

// "05:00": whole seconds as two-digit minutes (modulo an hour) and seconds.
std::string FormatCountdown(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    // 3725 s is 62 minutes and 5 seconds, so it prints "02:05".
    std::snprintf(text, sizeof text, "%02d:%02d", (whole / 60) % 60, whole % 60);
    return text;
}

}  // namespace

const std::string& Bonus::GetTag() const {
    static const std::string none;
    return m_BonusData ? m_BonusData->m_Tag : none;
}

int Bonus::GetActiveSeconds() const {
    return m_BonusData ? m_BonusData->m_ActiveTimerInSeconds : 0;
}

const char* Bonus::ToString(EState state) {
    switch (state) {
        case EState::IDLE:
            return "idle";
        case EState::HIDDEN:
            return "hidden";
        case EState::WAITING:
            return "waiting";
        case EState::OFFERED:
            return "offered";
        case EState::ACTIVE:
            return "active";
        case EState::ENDED:
            return "ended";
    }
    return "idle";
}

void Bonus::Init() {
    if (!m_BonusData) {
        engine::Log::Error("Bonus : " + GetSceneObject().GetName() + " has no bonus data; it never offers itself");
        return;
    }
    StartHiddenCountdown();
    m_Pause = false;
}

void Bonus::Stop() {
    StopRoutine(m_Countdown);
    m_Countdown = {};
}

void Bonus::StartCountdown(engine::Routine routine, EState state) {
    Stop();
    m_State = state;
    m_Countdown = StartRoutine(std::move(routine));
}

void Bonus::StartHiddenCountdown() {
    StartCountdown(HiddenCountdown(), EState::HIDDEN);
}

void Bonus::StartWaitingCountdown() {
    StartCountdown(WaitingCountdown(), EState::WAITING);
}

void Bonus::StartActiveCountdown() {
    StartCountdown(ActiveCountdown(), EState::ACTIVE);
}

void Bonus::MarkOffered() {
    Stop();
    m_State = EState::OFFERED;
}

engine::Routine Bonus::HiddenCountdown() {
    // Scaled frame time over the time scale is real time, whatever the speed-up does.
    float t = static_cast<float>(m_BonusData->m_HiddenTimerInSeconds);
    while (t >= 0.0f) {
        while (m_Pause) co_await engine::NextFrame{};
        // At time scale 2, a frame of 0.04 scaled seconds takes off 0.02. FLT_MIN keeps the
        // divisor above zero when the time scale is 0.
        t -= engine::Time::DeltaTime() / std::max(engine::Time::TimeScale(), FLT_MIN);
        co_await engine::NextFrame{};
    }
    // The button must exist before the waiting countdown first updates its gauge. The hand-over
    // comes last because it stops the routine it is called from.
    AddButton();
    StartWaitingCountdown();
}

engine::Routine Bonus::WaitingCountdown() {
    const float waiting = static_cast<float>(m_BonusData->m_WaitingTimerInSeconds);
    float t = waiting;
    // Zero is included: a waiting time of 10 makes 11 passes, with the gauge going from 1.0 down
    // to 0.0, and each pass lasts one real second.
    while (t >= 0.0f) {
        while (m_Pause) co_await engine::NextFrame{};
        if (BonusMenu* menu = Menu()) menu->UpdateFillTimer(GetTag(), t / waiting);
        t -= 1.0f;
        co_await engine::WaitRealSeconds{1.0f};
    }
    Cancel();
}

engine::Routine Bonus::ActiveCountdown() {
    float t = static_cast<float>(m_BonusData->m_ActiveTimerInSeconds);
    if (BonusMenu* menu = Menu()) {
        menu->ActivateTimer(GetTag());
        menu->UpdateFillTimer(GetTag(), 1.0f);
    }
    while (t >= 0.0f) {
        // An active time of 2 shows "00:02", "00:01" and "00:00", each for a real second, before
        // the reward ends.
        if (BonusMenu* menu = Menu()) menu->UpdateTimer(GetTag(), FormatCountdown(t));
        t -= 1.0f;
        co_await engine::WaitRealSeconds{1.0f};
    }
    // The call is virtual, so a kind with a lasting reward undoes it here before the next cycle.
    EndReward(true);
}

void Bonus::AddButton() {
    if (BonusMenu* menu = Menu()) menu->AddButton(*m_BonusData);
}

void Bonus::Cancel() {
    if (BonusMenu* menu = Menu()) menu->RemoveButton(GetTag());
    StartHiddenCountdown();
}

void Bonus::EndReward(bool restartTimer) {
    if (BonusMenu* menu = Menu()) menu->RemoveButton(GetTag());
    if (restartTimer) StartHiddenCountdown();
}

void Bonus::Validate() {
    if (!m_BonusData) return;
    // Only an open offer is granted: a second accept would grant the reward twice (two gifts, or
    // revenues doubled twice and halved once at the end).
    if (m_State != EState::OFFERED) {
        engine::Log::Warning("Bonus : " + GetTag() + " has no open offer; the accept does nothing");
        return;
    }
    // Both branches below move the state away from OFFERED, which is what makes a second accept
    // fail the check above.
    ProcessReward();
    if (m_BonusData->m_ActiveTimerInSeconds <= 0) {
        EndReward(true);
    } else {
        StartActiveCountdown();
    }
    TamberKit::TrackCustomEvent(
        "ON_CONVERT", {{"TOTAL_TIME", Session::TotalTimePlayed()}, {"TYPE", std::string("BONUS")}, {"TAG", GetTag()}});
}

void Bonus::ForceEnd() {
    if (!m_BonusData || m_BonusData->m_ActiveTimerInSeconds <= 0) return;
    // Read before the state is overwritten with ENDED, because the choice below depends on it.
    const bool isRewarding = m_State == EState::ACTIVE;
    Stop();
    m_State = EState::ENDED;
    // Only a running reward is undone: undoing one that never started would halve the revenues or
    // stop the ordinary cars for the frames left before the reload.
    if (isRewarding) {
        EndReward(false);
    } else if (BonusMenu* menu = Menu()) {
        menu->RemoveButton(GetTag());
    }
}

}  // namespace game
