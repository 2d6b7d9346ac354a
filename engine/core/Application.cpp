/*
 * Keeps one process-wide application state and passes its changes on. The background, focus and
 * quit notices each store the new state first and then broadcast it to the current scene;
 * background and quit finish by raising an event for listeners outside the scene. Fullscreen is
 * only stored for others to read.
 */
#include "engine/core/Application.h"

#include "engine/core/SceneManager.h"

namespace engine {

namespace {

struct ApplicationState {
    bool isInBackground = false;
    bool hasFocus = true;
    bool isQuitting = false;
    bool isFullscreen = false;
    Event<bool> onAfterBackground;
    Event<> onAfterQuit;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

void Application::SetInBackground(bool isInBackground) {
    ApplicationState& state = State();
    // Stored before the broadcast, so a hook that asks IsInBackground gets the new value.
    // Reporting the same value twice notifies twice.
    state.isInBackground = isInBackground;
    SceneManager::GetScene().BroadcastPause(isInBackground);
    state.onAfterBackground.Raise(isInBackground);
}

void Application::SetFocus(bool hasFocus) {
    State().hasFocus = hasFocus;
    SceneManager::GetScene().BroadcastFocus(hasFocus);
}

void Application::Quit() {
    ApplicationState& state = State();
    // A repeated call, even from inside a quit hook, ends here because the flag is set before the
    // broadcast; Reset re-arms it.
    if (state.isQuitting) return;
    state.isQuitting = true;
    SceneManager::GetScene().BroadcastQuit();
    state.onAfterQuit.Raise();
}

bool Application::IsInBackground() {
    return State().isInBackground;
}
bool Application::HasFocus() {
    return State().hasFocus;
}
bool Application::IsQuitting() {
    return State().isQuitting;
}
void Application::SetFullscreen(bool isFullscreen) {
    State().isFullscreen = isFullscreen;
}
bool Application::IsFullscreen() {
    return State().isFullscreen;
}
Event<bool>& Application::OnAfterBackground() {
    return State().onAfterBackground;
}
Event<>& Application::OnAfterQuit() {
    return State().onAfterQuit;
}

void Application::Reset() {
    ApplicationState& state = State();
    state.isInBackground = false;
    state.hasFocus = true;
    state.isQuitting = false;
    state.isFullscreen = false;
    state.onAfterBackground.Clear();
    state.onAfterQuit.Clear();
}

}  // namespace engine
