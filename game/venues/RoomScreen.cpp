#include "game/venues/RoomScreen.h"

#include <algorithm>
#include <utility>

#include "game/core/Session.h"

namespace game {

void RoomScreen::Reflect(engine::Reflector& r) {
    r.Field("m_Timer", m_Timer);
    r.Field("m_LightObject", m_LightObject);
    r.Field("m_WaitingClip", m_WaitingClip);
    r.Field("m_FilmClip", m_FilmClip);
    r.Field("m_MoviePlayer", m_MoviePlayer);
}

void RoomScreen::Awake() {
    SetTimerShown(false);
    SetPlayerShown(false);
    SetLight(false);
    m_ScreenState = EScreenState::NONE;
}

// --- Commands ---

void RoomScreen::LaunchCountdown(int countdownTime, float movieDuration, Callback onStartMovie, Callback onEndMovie) {
    SetLight(true);
    StopCountdown();
    const uint32_t generation = ++m_CountdownGeneration;
    m_Countdown = StartRoutine(Countdown(generation, std::max(countdownTime, 0), movieDuration, std::move(onStartMovie),
                                         std::move(onEndMovie)));
}

void RoomScreen::ForceStartMovie(float movieDuration, Callback onEndMovie) {
    // A second film would end twice: two releases, and its end would put the light out under the
    // next countdown. Whoever came in late stays seated until this film ends.
    if (m_ScreenState == EScreenState::MOVIE) return;
    StopCountdown();
    StartRoutine(Movie(movieDuration, std::move(onEndMovie)));
}

// --- Routines ---

// The countdown never reaches the film in the stretch it starts in: even from 0 it shows its label for
// a second, so a room can never go from countdown to film to a new countdown inside one frame.
engine::Routine RoomScreen::Countdown(uint32_t generation, int countdownTime, float movieDuration,
                                      Callback onStartMovie, Callback onEndMovie) {
    ShowStill(m_WaitingClip);
    SetTimerShown(true);
    m_ScreenState = EScreenState::WAIT;
    for (int secondsLeft = countdownTime; secondsLeft >= 0; --secondsLeft) {
        while (Session::IsGamePaused()) co_await engine::NextFrame{};
        if (engine::TextLabel3D* timer = m_Timer.Get()) timer->SetText(std::to_string(secondsLeft));
        co_await engine::WaitSeconds{1.0f};
    }
    if (onStartMovie) onStartMovie();
    // Relaunched from its own start callback: the new countdown owns the screen now.
    if (generation != m_CountdownGeneration) co_return;
    m_Countdown = {};
    StartRoutine(Movie(movieDuration, std::move(onEndMovie)));
}

// The game's pause does not hold the film: only the countdown waits for the player.
engine::Routine RoomScreen::Movie(float movieDuration, Callback onEndMovie) {
    SetTimerShown(false);
    if (engine::VideoPlayer* player = m_MoviePlayer.Get()) player->Stop();
    ShowStill(m_FilmClip);
    m_ScreenState = EScreenState::MOVIE;
    co_await engine::WaitSeconds{movieDuration};
    if (engine::VideoPlayer* player = m_MoviePlayer.Get()) player->Stop();
    SetPlayerShown(false);
    m_ScreenState = EScreenState::NONE;
    // The light goes out before the room hears of the end, so that nothing the room starts from
    // there is left in the dark.
    SetLight(false);
    if (onEndMovie) onEndMovie();
}

// --- Helpers ---

void RoomScreen::StopCountdown() {
    if (!m_Countdown.IsNone()) StopRoutine(m_Countdown);
    m_Countdown = {};
}

// The screen holds one frame of the clip: started, then paused at once.
void RoomScreen::ShowStill(const std::string& clip) {
    SetPlayerShown(true);
    engine::VideoPlayer* player = m_MoviePlayer.Get();
    if (!player) return;
    player->Prepare();
    player->SetClip(clip);
    player->Play();
    player->Pause();
}

void RoomScreen::SetLight(bool isOn) {
    if (engine::SceneObject* light = m_LightObject.Get()) light->SetActive(isOn);
}

void RoomScreen::SetTimerShown(bool isShown) {
    if (engine::TextLabel3D* timer = m_Timer.Get()) timer->GetSceneObject().SetActive(isShown);
}

void RoomScreen::SetPlayerShown(bool isShown) {
    if (engine::VideoPlayer* player = m_MoviePlayer.Get()) player->GetSceneObject().SetActive(isShown);
}

}  // namespace game
