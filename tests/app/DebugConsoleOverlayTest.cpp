// The debug console drawn with Dear ImGui on a real (offscreen) GL context, fed SDL's events as the
// window loop feeds them: the key and the corner open it, what lands on its panel stays there, a tap
// on its check box writes the option, and where it may not open there is none.
#include "engine/platform/DebugConsoleOverlay.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/OffscreenContext.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/ui/DebugConsole.h"
#include "support/EngineFixture.h"
#include "support/SanitizerGl.h"

namespace {

using engine::DebugConsole;
using engine::DebugOption;
using engine::platform::DebugConsoleOverlay;
using engine::platform::PixelSize;

// The GL target, the touch coordinates and the pixel reads share this one size, so a tap at (270,
// 30) and the pixel read at (270, 30) are the same spot.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr PixelSize kScreen{kWidth, kHeight};

// Holds one boolean option whose two lambdas capture `this`. A copy's lambdas would still read and
// write the original's isOn, so it is passed by reference and stays where it was made.
class Options : public engine::DebugOptionContainer {
public:
    const std::vector<DebugOption>& GetOptions() const override { return options; }
    bool isOn = false;
    std::vector<DebugOption> options{
        {"Flag", "", DebugOption::Kind::Bool, [this] { return engine::DebugValue{isOn}; },
         [this](engine::DebugValue value) { isOn = std::get<bool>(value); }, nullptr},
    };
};

// SDL gives touch positions as fractions of the window, so pixels are divided by its size: (270,
// 30) becomes (0.5, 0.03125).
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x / kWidth;
    event.tfinger.y = y / kHeight;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

class DebugConsoleOverlayTest : public testsupport::EngineFixture {
protected:
    // The order matters: the context is bound before the overlay is created, and the console is
    // allowed first because Create gives nothing where it is not. A skip leaves both pointers
    // null, and TearDown still runs after it.
    void SetUp() override {
        EngineFixture::SetUp();
        testsupport::AvoidGlJitUnderSanitizers();
        m_Context = engine::platform::OffscreenContext::Create(kWidth, kHeight);
        if (!m_Context) GTEST_SKIP() << "no OpenGL context can be made on this machine";
        m_Context->Bind(kWidth, kHeight);
        DebugConsole::SetAllowed(true);
        DebugConsole::AddOptionContainer(m_Options);
        m_Overlay = DebugConsoleOverlay::Create();
        ASSERT_TRUE(m_Overlay);
    }
    // The overlay is destroyed while its GL context is alive and bound. The allowed flag is static
    // and would otherwise carry over into the next test.
    void TearDown() override {
        if (m_Context) m_Context->Bind(kWidth, kHeight);
        m_Overlay.reset();
        m_Context.reset();
        DebugConsole::SetAllowed(false);
        EngineFixture::TearDown();
    }

    // Answers whether the console took the event, false meaning that it is left to the game.
    // HandleEvent is static, so this can also be called after m_Overlay is gone.
    static bool Send(const SDL_Event& event) { return DebugConsoleOverlay::HandleEvent(event, kScreen, kScreen); }
    // A finger's tap, drawn as the frames around it would be.
    bool Tap(float x, float y) {
        // Only the press decides the answer. Dear ImGui takes its input in frame by frame and a
        // check box acts on the release, so press and release each get a drawn frame of their own.
        const bool isTaken = Send(Finger(SDL_FINGERDOWN, x, y));
        m_Overlay->Draw(kWidth, kHeight);
        Send(Finger(SDL_FINGERUP, x, y));
        m_Overlay->Draw(kWidth, kHeight);
        return isTaken;
    }
    static std::vector<uint8_t> Pixels() { return engine::platform::Renderer::ReadPixels(kWidth, kHeight); }
    // Four bytes a pixel, rows packed without padding: (270, 30) starts at byte (30 * 540 + 270) *
    // 4 = 65880. The first three bytes are packed into one number to compare; the fourth is left
    // out.
    static uint32_t PixelAt(const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return static_cast<uint32_t>(pixels[at]) << 16 | static_cast<uint32_t>(pixels[at + 1]) << 8 | pixels[at + 2];
    }

    Options m_Options;
    std::unique_ptr<engine::platform::OffscreenContext> m_Context;
    std::unique_ptr<DebugConsoleOverlay> m_Overlay;
};

TEST_F(DebugConsoleOverlayTest, TheKeyAndTheCornerOpenItAndWhatLandsOnThePanelStaysThere) {
    EXPECT_TRUE(Send(Key(SDL_KEYDOWN, SDLK_F1)));
    EXPECT_TRUE(DebugConsole::IsOpen());
    // The key's release is taken as well as its press, so the game does not see half of a
    // keystroke.
    EXPECT_TRUE(Send(Key(SDL_KEYUP, SDLK_F1)));
    Send(Key(SDL_KEYDOWN, SDLK_F1));
    EXPECT_FALSE(DebugConsole::IsOpen());

    EXPECT_FALSE(Tap(300, 10)) << "outside the corner, a closed console takes nothing";
    EXPECT_TRUE(Tap(10, 10)) << "the top-left corner";
    EXPECT_TRUE(DebugConsole::IsOpen());

    // Tap's answer is settled before its own Draw calls, so the next one rests on the frames drawn
    // up to here.
    m_Overlay->Draw(kWidth, kHeight);
    EXPECT_TRUE(Tap(270, 30)) << "the panel's title";
    EXPECT_FALSE(Tap(270, 940)) << "the game below the panel";
    EXPECT_FALSE(Send(Key(SDL_KEYDOWN, SDLK_SPACE))) << "no field is being typed in";
}

TEST_F(DebugConsoleOverlayTest, ThePanelIsDrawnOverTheGameAndItsCheckBoxWritesTheOption) {
    // The target as it is before any drawing, kept as the reference for both the closed and the
    // open console.
    const std::vector<uint8_t> before = Pixels();
    m_Overlay->Draw(kWidth, kHeight);
    EXPECT_EQ(Pixels(), before) << "a closed console draws nothing";

    DebugConsole::SetOpen(true);
    m_Overlay->Draw(kWidth, kHeight);
    const std::vector<uint8_t> drawn = Pixels();
    EXPECT_NE(PixelAt(drawn, 270, 30), PixelAt(before, 270, 30)) << "the panel's title bar";
    EXPECT_EQ(PixelAt(drawn, 270, 940), PixelAt(before, 270, 940)) << "a panel sized to its options";

    // Down the panel's left edge, where the check box sits below the title.
    for (int y = 50; y < 200 && !m_Options.isOn; y += 6) Tap(40, static_cast<float>(y));
    // The sweep makes up to 25 taps, at y = 50, 56 and so on to 194, because the box's exact
    // height depends on the layout. It stops at the first hit, since a second tap on the same box
    // would switch the option off again.
    EXPECT_TRUE(m_Options.isOn);
}

TEST_F(DebugConsoleOverlayTest, WhereItMayNotOpenThereIsNoConsole) {
    // The overlay made by SetUp goes first, so that what follows is judged with no console in
    // existence.
    m_Overlay.reset();
    DebugConsole::SetAllowed(false);
    EXPECT_FALSE(DebugConsoleOverlay::Create());
    EXPECT_FALSE(Send(Key(SDL_KEYDOWN, SDLK_F1)));
    EXPECT_FALSE(DebugConsole::IsOpen());
}

}  // namespace
