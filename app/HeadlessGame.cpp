#include "app/HeadlessGame.h"

#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/TextDrawing.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/TextLayout.h"

namespace app {

namespace {

// A launch that does not reach the game scene within this many frames is reported, not waited for.
constexpr int kMaxLaunchFrames = 600;

}  // namespace

HeadlessGame::HeadlessGame(BootSettings settings, bool isCapturingAudio)
    : m_Clock(std::make_shared<engine::ManualLocalClock>(*engine::DateTime::Parse(c_StartDate))) {
    engine::Log::SetEcho(false);
    engine::AudioDevice::Install(std::make_unique<engine::RecordingAudioDevice>(isCapturingAudio));
    engine::ResetEngineServices();
    engine::Time::SetLocalClock(m_Clock);
    settings.spacesCommitsByWallClock = true;
    m_Fonts = engine::platform::MeasuringFonts::Load();
    if (m_Fonts) m_PreviousLayoutMetrics = engine::TextMetrics::InstallForLayout(&m_Fonts->Metrics());
    m_Boot = std::make_unique<GameBoot>(std::move(settings));
}

HeadlessGame::~HeadlessGame() {
    Shutdown();
    if (m_Fonts) engine::TextMetrics::InstallForLayout(m_PreviousLayoutMetrics);
}

std::optional<std::string> HeadlessGame::Quit() {
    if (!m_Boot) return std::nullopt;
    // Skipped when nothing was launched or the application is already quitting; the commit below
    // is tried either way.
    if (m_IsLaunched && !engine::Application::IsQuitting()) {
        GoToBackground();
        engine::Application::Quit();
    }
    return m_Boot->SaveAtQuit();
}

std::optional<std::string> HeadlessGame::Shutdown() {
    if (!m_Boot) return std::nullopt;
    std::optional<std::string> failure = Quit();
    engine::ResetEngineServices();
    m_Boot.reset();
    engine::AudioDevice::Install(nullptr);
    return failure;
}

void HeadlessGame::RunFrame() {
    // The clock moves first, so the frame's game code reads the new local time; audio advances
    // last by the same step.
    m_Clock->AdvanceSeconds(m_Driver.Step());
    m_Driver.BeginFrame();
    engine::SceneManager::RunFrame();
    engine::AudioDevice::Get().Advance(m_Driver.Step());
}

void HeadlessGame::Launch() {
    if (engine::SceneManager::GetLoadedSceneCount() > 0) {
        throw std::runtime_error("launch: the game is already running");
    }
    m_IsLaunched = true;
    engine::SceneManager::LoadScene(0);
    // The launch scene loads the game at the end of its first frame; the game starts in the next.
    int frames = 0;
    while (engine::SceneManager::GetActiveIndex() != 1 || engine::SceneManager::IsLoadPending()) {
        // Counted before the test, so 600 frames may run and the 601st attempt throws.
        if (++frames > kMaxLaunchFrames) throw std::runtime_error("launch: the game scene did not load");
        RunFrame();
    }
    RunFrame();
    engine::Application::SetFocus(true);
    m_LaunchTime = engine::Time::TimeSinceStart();
}

void HeadlessGame::Reopen() {
    engine::ResetEngineServices();
    engine::Time::SetLocalClock(m_Clock);
    m_Boot->ReopenStore();
    m_Boot->InstallSceneLoader();
}

void HeadlessGame::GoToBackground() {
    // As the window does: a finger down as the game leaves is no longer that gesture when it is back.
    engine::Input::CancelPointers();
    engine::Application::SetFocus(false);
    engine::Application::SetInBackground(true);
    engine::AudioDevice::Get().SetPaused(true);
}

void HeadlessGame::ComeBack() {
    engine::AudioDevice::Get().SetPaused(false);
    engine::Application::SetInBackground(false);
    engine::Application::SetFocus(true);
}

}  // namespace app
