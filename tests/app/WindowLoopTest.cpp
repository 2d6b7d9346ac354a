#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LifecycleProbe.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::RunWindowLoop;
using engine::platform::WindowOptions;
using Journal = std::vector<std::string>;

// Points SDL at a video driver for one test and puts the machine's choice back afterwards.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        if (const char* previous = std::getenv("SDL_VIDEODRIVER")) m_Previous = previous;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (m_Previous) {
            setenv("SDL_VIDEODRIVER", m_Previous->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;

private:
    std::optional<std::string> m_Previous;
};

class WindowLoopTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetScene().CreateObject("probe").AddComponent<testsupport::LifecycleProbe>().journal = &m_Journal;
        engine::Application::OnAfterBackground().Add(
            [this](bool isInBackground) { m_Journal.push_back(isInBackground ? "after pause" : "after resume"); });
        engine::Application::OnAfterQuit().Add([this] { m_Journal.push_back("after quit"); });
    }

    // Runs the loop in an offscreen window; false (the test then skips) when this machine has no video
    // for SDL at all, which says nothing about our code.
    bool RunOffscreen(const WindowOptions& options, int& exitCode) {
        VideoDriver offscreen("offscreen");
        engine::LogCapture log;
        exitCode = RunWindowLoop(options);
        for (const std::string& line : log.Lines()) {
            if (line.find("cannot start SDL video") != std::string::npos ||
                line.find("cannot open the window") != std::string::npos) {
                m_SkipReason = line;
                return false;
            }
        }
        return true;
    }

    Journal m_Journal;
    std::string m_SkipReason;
};

TEST_F(WindowLoopTest, RunsTheAskedFramesThenGoesToTheBackgroundAndQuits) {
    std::vector<std::pair<int, int>> drawnSizes;
    WindowOptions options;
    // Narrower than the window's minimum: it opens at the minimum, where the layout stays readable.
    options.width = 270;
    options.height = 480;
    options.maxFrames = 4;
    options.draw = [&](int widthPx, int heightPx) { drawnSizes.emplace_back(widthPx, heightPx); };
    int exitCode = -1;
    if (!RunOffscreen(options, exitCode)) GTEST_SKIP() << m_SkipReason;

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(engine::Time::FrameCount(), 4);
    const Journal expected = {"frame", "focus",       "frame", "frame",     "frame",
                              "pause", "after pause", "quit",  "after quit"};
    EXPECT_EQ(m_Journal, expected);
    const std::vector<std::pair<int, int>> everyFrameAtWindowSize(4, {engine::platform::Window::kMinimumWidth, 480});
    EXPECT_EQ(drawnSizes, everyFrameAtWindowSize) << "the draw hook replaces the clear and gets the drawable";
    // The loop reads the local clock through Time and never installs one: the OS clock is Time's default,
    // and a scripted run's clock must survive the window.
    EXPECT_EQ(engine::Time::LocalNow(), GetClock().Now());
}

TEST_F(WindowLoopTest, PacesToTheTargetFrameRateAndCountsTheRealTime) {
    engine::Time::SetTargetFrameRate(25);
    WindowOptions options;
    options.maxFrames = 6;
    const auto before = std::chrono::steady_clock::now();
    int exitCode = -1;
    if (!RunOffscreen(options, exitCode)) GTEST_SKIP() << m_SkipReason;
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();

    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(engine::Time::FrameCount(), 6);
    // Five gaps of 40 ms between six frames at the least; real time covers them and no more than passed.
    EXPECT_GE(wallSeconds, 0.200);
    EXPECT_GE(engine::Time::RealTimeSinceStartup(), 0.200);
    EXPECT_LE(engine::Time::RealTimeSinceStartup(), wallSeconds);
    EXPECT_GE(engine::Time::UnscaledTime(), 0.200);
}

TEST_F(WindowLoopTest, FailsWithOneReasonedLineAndRunsNothingWhenNoWindowCanBeMade) {
    struct Case {
        const char* driver;
        const char* line;
    };
    // An unknown driver fails SDL's start; the dummy driver starts but has no OpenGL for a window.
    const Case cases[] = {{"no-such-driver", "Window: cannot start SDL video: "},
                          {"dummy", "Window: cannot open the window: "}};
    for (const Case& c : cases) {
        VideoDriver driver(c.driver);
        engine::LogCapture log;
        EXPECT_EQ(RunWindowLoop({.maxFrames = 3}), 1) << c.driver;
        ASSERT_EQ(log.Lines().size(), 1u) << c.driver;
        const std::string& line = log.Lines()[0];
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        EXPECT_GT(line.size(), std::string(c.line).size()) << "SDL's reason is missing: " << line;
    }
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_TRUE(m_Journal.empty()) << "the game hears nothing of a window that never opened";
}

}  // namespace
