// Turns what the window goes through (minimised, restored, focus, closed) into the application's life as a
// phone would report it to the game: background and back, focus, and quitting after a last trip to the
// background so the save store commits. The window loop feeds it; tests drive it directly.
#pragma once

namespace engine::platform {

class AppLifecycle {
public:
    // Minimised (or the OS suspends us): once, however many ways the window tells it.
    void GoToBackground();
    // Restored: only from the background, so a restore from maximised is no return.
    void ComeBack();
    // Focus changes are held back until the first frame ran, then reported only when they change.
    void SetWindowFocus(bool hasFocus);
    // After every frame; after the first, the game hears the focus a phone gives every app at launch.
    void AfterFrame();
    // The window closes or the frame budget is spent: the background (unless there already), then quit.
    // Nothing when the application already quits.
    void Close();

private:
    bool m_HasStarted = false;
    bool m_WindowHasFocus = true;  // desktop windows may never say; a launched app has focus
    bool m_ReportedFocus = false;
};

}  // namespace engine::platform
