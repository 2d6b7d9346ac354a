// The runner's looking and touching: `screen W H` (the screen in pixels, 540 x 960 until told),
// `screenshot FILE` (the scene drawn offscreen at that size; the GL context opens at the first one,
// so scripts without pictures stay headless), `pointer tap X Y` and `pointer drag X1 Y1 X2 Y2 FRAMES`
// (touch 0 in screen pixels, or in shares of the screen as "50%", through the scripted input
// backend, a frame per step), and the queries
// `pointer wheel X Y NOTCHES` (the mouse at X Y turns its wheel for a frame, then a frame at rest),
// `check layout` (at each screen size the game is laid out for, in turn, the layout settles for a
// second and no widgets may lie on one another, nor any text be under 14 px at 540 x 960; the screen
// then goes back to what it was), `screen` ("W H"), `draw-calls` (of the last screenshot) and `camera` ("X Y Z MODE":
// the game camera's position and follow, focus or free; `camera x`, `y`, `z` or `mode` for one of them,
// `camera far` its far clip distance). A screenshot shows the debug console over the game when it is open.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/LayoutCheck.h"
#include "app/Screenshot.h"
#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/interface/MainCamera.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
// Larger pictures say more about a typo in a script than about the game.
constexpr int64_t kLargestSide = 8192;
// A minute of frames: each is planned ahead, so a typo's count would be held in memory.
constexpr int64_t kLongestDragFrames = 3600;

struct RenderCommandState {
    explicit RenderCommandState(std::filesystem::path dataDir) : screenshots(std::move(dataDir)) {}
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    OffscreenScreenshots screenshots;
};

int ReadSide(const std::string& text, const char* what) {
    const int64_t value = ReadCount(text, what);
    if (value < 1 || value > kLargestSide) throw ScriptError(std::string(what) + " must be 1 to 8192 pixels");
    return static_cast<int>(value);
}

// Pixels, or a share of the screen's side with a "%" ("50%" is the middle), so a gesture means the
// same on every screen size.
float ReadCoordinate(const std::string& text, const char* what, int sidePx) {
    if (!text.empty() && text.back() == '%')
        return static_cast<float>(ReadNumber(text.substr(0, text.size() - 1), what) / 100.0 * sidePx);
    return static_cast<float>(ReadNumber(text, what));
}

glm::vec2 ReadPoint(const std::string& x, const std::string& y) {
    const glm::ivec2 screen = engine::Input::ScreenSize();
    return {ReadCoordinate(x, "X", screen.x), ReadCoordinate(y, "Y", screen.y)};
}

// The portrait phone first (the text size is checked there), then a phone, a tall phone, two tablets
// and a landscape window.
constexpr std::pair<int, int> kLayoutSizes[] = {{540, 960},   {720, 1280},  {1080, 2400},
                                                {1200, 1600}, {1536, 2048}, {1200, 700}};
constexpr float kSmallestTextPx = 14.0f;
// A second of frames: the camera takes its height for the new aspect, views finish their fades.
constexpr int kSettleFrames = 60;

std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    // "-0.00" reads as a sign where there is none.
    return std::string(text) == "-0.00" ? "0.00" : text;
}

std::string CameraMode(const game::MainCamera& camera) {
    if (camera.IsLockFocus()) return "follow";
    return camera.IsFocus() ? "focus" : "free";
}

std::string DescribeCamera(const Arguments& q) {
    const game::MainCamera* camera = game::MainCamera::Instance();
    if (!camera) throw ScriptError("camera: the scene has no MainCamera");
    const glm::vec3 position = camera->GetSceneObject().GetPosition();
    if (q.size() == 1)
        return Fixed(position.x) + " " + Fixed(position.y) + " " + Fixed(position.z) + " " + CameraMode(*camera);
    if (q.size() != 2) throw ScriptError("usage: camera [x|y|z|mode|far]");
    if (q[1] == "x") return Fixed(position.x);
    if (q[1] == "y") return Fixed(position.y);
    if (q[1] == "z") return Fixed(position.z);
    if (q[1] == "mode") return CameraMode(*camera);
    if (q[1] == "far") {
        const auto* eye = camera->GetSceneObject().GetComponent<engine::Camera>();
        if (!eye) throw ScriptError("camera far: the game camera has no Camera");
        return engine::Culture::FormatGeneral(eye->GetFarClip());
    }
    throw ScriptError("usage: camera [x|y|z|mode|far]");
}

void Play(ScriptCommands& commands, engine::ScriptedInput& input) {
    while (input.HasPending()) {
        input.FeedNextFrame();
        commands.runFrames(1);
    }
    // The release has been seen; the next frame starts with nothing held.
    engine::Input::NewFrame();
}

}  // namespace

void RegisterRenderCommands(ScriptCommands& commands) {
    auto state = std::make_shared<RenderCommandState>(commands.dataDir);
    // The pointer needs a launch, so the screen's size reaches the input at each one.
    commands.onLaunch.Add([state] {
        engine::Input::Reset();
        engine::Input::SetScreenSize(state->width, state->height);
    });

    commands.AddVerb("screen", "screen W H: the screen in pixels (540 960 until told)", [state](const Arguments& w) {
        NeedArguments(w, 2, "screen W H");
        state->width = ReadSide(w[1], "W");
        state->height = ReadSide(w[2], "H");
        engine::Input::SetScreenSize(state->width, state->height);
    });
    commands.AddVerb("check",
                     "check layout: no overlaps at any of the six screen sizes, no text under 14 px at 540x960",
                     [state, &commands](const Arguments& w) {
                         if (w.size() != 2 || w[1] != "layout") throw ScriptError("usage: check layout");
                         commands.NeedLaunch("check");
                         std::string faults;
                         for (const auto& [width, height] : kLayoutSizes) {
                             engine::Input::SetScreenSize(width, height);
                             commands.runFrames(kSettleFrames);
                             const std::string size = std::to_string(width) + "x" + std::to_string(height);
                             if (const std::string overlaps = DescribeOverlaps(); overlaps != "none")
                                 faults += "\n  " + size + " overlaps: " + overlaps;
                             if (width == 540 && height == 960 && SmallestTextPx() < kSmallestTextPx)
                                 faults += "\n  " + size + " text under 14 px: " + ListTexts().substr(0, 200);
                         }
                         engine::Input::SetScreenSize(state->width, state->height);
                         commands.runFrames(kSettleFrames);
                         if (!faults.empty()) throw ScriptError("check layout:" + faults);
                     });
    commands.AddQuery("screen", "screen: \"W H\"", [state](const Arguments& q) {
        NeedArguments(q, 0, "screen");
        return std::to_string(state->width) + " " + std::to_string(state->height);
    });
    commands.AddVerb("screenshot", "screenshot FILE: the scene drawn offscreen at the screen's size",
                     [state](const Arguments& w) {
                         NeedArguments(w, 1, "screenshot FILE");
                         try {
                             state->screenshots.Take(w[1], state->width, state->height);
                         } catch (const std::runtime_error& error) {
                             throw ScriptError(std::string("screenshot: ") + error.what());
                         }
                     });
    commands.AddQuery("draw-calls", "draw-calls: the draw calls of the last screenshot", [state](const Arguments& q) {
        NeedArguments(q, 0, "draw-calls");
        return std::to_string(state->screenshots.GetLastDrawCalls());
    });
    commands.AddQuery("camera", "camera [x|y|z|mode|far]: \"X Y Z MODE\" of the game camera, or its far clip distance",
                      [&commands](const Arguments& q) {
                          commands.NeedLaunch("camera");
                          return DescribeCamera(q);
                      });
    commands.AddVerb(
        "pointer",
        "pointer tap X Y | pointer drag X1 Y1 X2 Y2 FRAMES | pointer wheel X Y NOTCHES: touch 0 or the "
        "mouse in screen pixels",
        [&commands](const Arguments& w) {
            commands.NeedLaunch("pointer");
            engine::ScriptedInput input;
            if (w.size() >= 2 && w[1] == "wheel") {
                if (w.size() != 5) throw ScriptError("usage: pointer wheel X Y NOTCHES");
                engine::Input::MouseMove(ReadPoint(w[2], w[3]));
                engine::Input::MouseWheel(static_cast<float>(ReadNumber(w[4], "NOTCHES")));
                commands.runFrames(1);
                engine::Input::NewFrame();
                commands.runFrames(1);
                engine::Input::NewFrame();
                return;
            }
            if (w.size() >= 2 && w[1] == "tap") {
                if (w.size() != 4) throw ScriptError("usage: pointer tap X Y");
                input.Tap(ReadPoint(w[2], w[3]));
            } else if (w.size() >= 2 && w[1] == "drag") {
                if (w.size() != 7) throw ScriptError("usage: pointer drag X1 Y1 X2 Y2 FRAMES");
                const int64_t frames = ReadCount(w[6], "FRAMES", kLongestDragFrames);
                if (frames < 1) throw ScriptError("pointer drag needs 1 or more FRAMES");
                input.Drag(ReadPoint(w[2], w[3]), ReadPoint(w[4], w[5]), static_cast<int>(frames));
            } else {
                throw ScriptError(
                    "usage: pointer tap X Y | pointer drag X1 Y1 X2 Y2 FRAMES | pointer wheel X Y NOTCHES");
            }
            Play(commands, input);
        });
}

}  // namespace app
