// The screen of a cinema room: the countdown before a screening, then the film, each shown as a still
// of its clip, with the room's light on from the first second of the countdown to the film's last.
// The room's theater starts it when customers come in and is told when the film starts and ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/TextLabel3D.h"

namespace game {

enum class EScreenState : int32_t { NONE = 0, WAIT = 1, MOVIE = 2 };

class RoomScreen : public engine::Component {
    ENGINE_COMPONENT(RoomScreen)
public:
    using Callback = std::function<void()>;

    void Reflect(engine::Reflector& r) override;
    // The room starts dark and silent: no label, no clip, no light, whatever the scene left on.
    void Awake() override;

    // Light on, then the countdown from `countdownTime` (a label per second of unpaused scaled time,
    // so it lasts countdownTime + 1 seconds), `onStartMovie`, and the film of `movieDuration` seconds.
    // A countdown already running is replaced, never duplicated. A negative countdown counts as 0.
    void LaunchCountdown(int countdownTime, float movieDuration, Callback onStartMovie, Callback onEndMovie);
    // Cuts the countdown short (its onStartMovie is never called) and plays the film at once. A film
    // already playing goes on untouched: a room plays one film at a time.
    void ForceStartMovie(float movieDuration, Callback onEndMovie);
    EScreenState GetScreenState() const { return m_ScreenState; }

    // --- Authored ---
    engine::Ref<engine::TextLabel3D> m_Timer;  // the countdown; shown only while it runs
    engine::Ref<engine::SceneObject> m_LightObject;
    std::string m_WaitingClip;  // still image shown during the countdown
    std::string m_FilmClip;     // still image shown during the film
    // Its object is shown only during countdown and film, so it must not be the screen's own object.
    engine::Ref<engine::VideoPlayer> m_MoviePlayer;

private:
    engine::Routine Countdown(uint32_t generation, int countdownTime, float movieDuration, Callback onStartMovie,
                              Callback onEndMovie);
    engine::Routine Movie(float movieDuration, Callback onEndMovie);
    void StopCountdown();
    void ShowStill(const std::string& clip);
    void SetLight(bool isOn);
    void SetTimerShown(bool isShown);
    void SetPlayerShown(bool isShown);

    engine::RoutineHandle m_Countdown;
    // Counts launches, so that a countdown replaced from its own start callback knows it was.
    uint32_t m_CountdownGeneration = 0;
    EScreenState m_ScreenState = EScreenState::NONE;
};

}  // namespace game
