// The game run without a window, the way the scenario runner and the simulator run it: the boot, a
// local clock that runs with the frames, the fixed 1/60 s step, the launch up to the game scene's first
// frame, the trips to the background and a relaunch as a new process would see it. Its owner drives
// the frames; dropping it sends the game to the background and quits, which commits the save.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/GameBoot.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"

namespace engine {
class TextMetrics;
}
namespace engine::platform {
class MeasuringFonts;
}

namespace app {

class HeadlessGame {
public:
    // The date the local clock shows when a headless run starts, unless its owner sets another.
    static constexpr const char* c_StartDate = "2026-01-01 10:00:00";

    // Resets the engine's time, installs the clock (at c_StartDate) and a recording audio device (one
    // that keeps its mix with `isCapturingAudio`), and boots: throws what GameBoot throws. The engine
    // log stops echoing to stderr, so the tool's own output stays clean. The save's frame commits are
    // spaced by the machine's clock as well as by real time, which runs far faster here.
    explicit HeadlessGame(BootSettings settings, bool isCapturingAudio = false);
    // Shuts down, if that has not been done yet.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One frame of the fixed step; the local clock moves with real time, as on a device.
    void RunFrame();
    // Loads scene 0 and runs frames until the game scene has had its first frame, then reports the
    // focus gained, as a phone does at start. Throws std::runtime_error when the game is already
    // running or its scene never loads.
    void Launch();
    // Sends a running game to the background and quits, then commits the save: the reason when the
    // last changes could not be written, for the error line and the exit code the player must see.
    std::optional<std::string> Quit();
    // After Quit, starts again as a new process would: the scene dropped, real time and the frame
    // count back to 0, the save reopened from disk. The wall clock goes on; the caller launches again.
    void Reopen();
    // Quit, then drops the scene, the boot and the audio device. Nothing runs after it; idempotent (only the first call
    // can report a failed save).
    std::optional<std::string> Shutdown();
    // Like a phone: the focus goes before the application is paused, and comes back after it resumes.
    void GoToBackground();
    void ComeBack();

    // True from the start of the first launch on.
    bool IsLaunched() const { return m_IsLaunched; }
    // Scaled game time when the last launch ended.
    double GetLaunchTime() const { return m_LaunchTime; }
    double GetStepSeconds() const { return m_Driver.Step(); }
    engine::ManualLocalClock& GetClock() { return *m_Clock; }

private:
    std::shared_ptr<engine::ManualLocalClock> m_Clock;
    engine::FixedStepDriver m_Driver;
    std::unique_ptr<GameBoot> m_Boot;
    // The interface's fonts, measured without a window: boxes sized by their text take the size
    // they have on a screen.
    std::unique_ptr<engine::platform::MeasuringFonts> m_Fonts;
    const engine::TextMetrics* m_PreviousLayoutMetrics = nullptr;
    double m_LaunchTime = 0.0;
    bool m_IsLaunched = false;
};

}  // namespace app
