/*
 * Passes window events on to Application, whose background and quitting flags decide whether a
 * call does anything, and withholds focus until AfterFrame has run once.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/core/Application.h"

namespace engine::platform {

void AppLifecycle::GoToBackground() {
    if (Application::IsInBackground() || Application::IsQuitting()) return;
    Application::SetInBackground(true);
}

void AppLifecycle::ComeBack() {
    if (!Application::IsInBackground() || Application::IsQuitting()) return;
    Application::SetInBackground(false);
}

void AppLifecycle::SetWindowFocus(bool hasFocus) {
    m_WindowHasFocus = hasFocus;
    if (!m_HasStarted || hasFocus == m_ReportedFocus) return;
    m_ReportedFocus = hasFocus;
    Application::SetFocus(hasFocus);
}

void AppLifecycle::AfterFrame() {
    if (m_HasStarted) return;
    m_HasStarted = true;
    // Must be set before SetWindowFocus(false) below, which would otherwise see no change and
    // report nothing.
    m_ReportedFocus = true;
    Application::SetFocus(true);
    // The window lost focus before the game could hear it: tell it now, in a phone's order.
    if (!m_WindowHasFocus) SetWindowFocus(false);
}

void AppLifecycle::Close() {
    if (Application::IsQuitting()) return;
    // Comes before Quit because GoToBackground does nothing once the application is quitting.
    GoToBackground();
    Application::Quit();
}

}  // namespace engine::platform
