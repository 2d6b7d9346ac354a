// A timed bonus: it stays hidden for a while, then offers itself on the bonus menu until its offer
// expires; tapped, its popup describes the reward, and an accepted reward acts at once or lasts for
// its active time with a countdown on its button. Then the cycle starts again. Every time here is
// real time, so the speed-up bonus shortens none of them. The kinds (speed-up, doubled revenues, VIP
// cars, cash gift) say what the reward does; BonusManager opens the popups.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Record.h"
#include "game/progression/BonusData.h"

namespace game {

class Bonus : public engine::Component {
public:
    // Where the cycle stands; the runner's `bonus TAG state` prints it in lower case.
    enum class EState { IDLE, HIDDEN, WAITING, OFFERED, ACTIVE, ENDED };

    void Reflect(engine::Reflector& r) override { r.Field("m_BonusData", m_BonusData); }

    // --- The reward, per kind ---
    virtual void ProcessReward() = 0;
    // The reward line of the popup.
    virtual std::string GetRewardLabel() = 0;
    // Removes the button; with `restartTimer`, the hidden countdown starts again. Kinds with a lasting
    // reward call this first and then undo it.
    virtual void EndReward(bool restartTimer);

    // --- The cycle ---
    // The hidden countdown, unpaused. BonusManager::Init calls it for every bonus.
    void Init();
    // Each first stops the running countdown.
    void StartHiddenCountdown();
    void StartWaitingCountdown();
    void StartActiveCountdown();
    void AddButton();
    // Declined or expired: the button goes and the hidden countdown starts again.
    void Cancel();
    // Accepted: the reward, then its countdown (or the next cycle at once), and "ON_CONVERT".
    void Validate();
    // Before a prestige reload: a running reward is undone and nothing starts again.
    void ForceEnd();
    void Stop();
    // The popup of this bonus opened: its countdown stopped, it waits for accept or decline.
    void MarkOffered();
    // Freezes and unfreezes the hidden and waiting countdowns; a running reward goes on.
    void Pause() { m_Pause = true; }
    void Resume() { m_Pause = false; }

    const BonusData* GetBonusData() const { return m_BonusData.Get(); }
    // "" without a record.
    const std::string& GetTag() const;
    int GetActiveSeconds() const;
    EState GetState() const { return m_State; }
    bool IsPaused() const { return m_Pause; }

    static const char* ToString(EState state);

protected:
    engine::RecordRef<BonusData> m_BonusData;

private:
    engine::Routine HiddenCountdown();
    engine::Routine WaitingCountdown();
    engine::Routine ActiveCountdown();
    void StartCountdown(engine::Routine routine, EState state);

    bool m_Pause = false;
    EState m_State = EState::IDLE;
    // The one running countdown: starting any first stops it.
    engine::RoutineHandle m_Countdown;
};

}  // namespace game
