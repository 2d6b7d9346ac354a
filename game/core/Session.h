// What every floor may ask of the running session: the game-wide pause, the time played and the
// reload a prestige ends with. GameManager, at the top of the game, implements it; a scene without
// one (a tool's, a test's) has no session and is never paused.
#pragma once

#include "game/core/Port.h"

namespace game {

class Session {
public:
    virtual bool IsPause() const = 0;
    // Pauses and resumes the game and every agent.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Reloads the loaded scene: every component is destroyed and made again, and the start-up reruns.
    virtual void Reload() = 0;
    // Stored total plus the real time since the application started, in seconds.
    virtual float GetTotalTimePlayed() const = 0;

    static Session* Current() { return Port<Session>::Find(); }
    // The game-wide pause as the routines that test it read it.
    static bool IsGamePaused() {
        const Session* session = Current();
        return session && session->IsPause();
    }
    // The time played as analytics report it: 0 without a session.
    static float TotalTimePlayed() {
        const Session* session = Current();
        return session ? session->GetTotalTimePlayed() : 0.0f;
    }

protected:
    ~Session() = default;
};

}  // namespace game
