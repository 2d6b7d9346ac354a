/*
 * Routes SDL events into a Dear ImGui panel that shows and edits the registered debug options, and
 * draws it with OpenGL. HandleEvent passes each event to the live overlay's State, where Takes
 * decides between game and console and stores pointer and button state. Draw copies that state
 * into ImGui's IO, builds the panel and renders it. DrawPanel records the panel's rectangle, which
 * the next presses and wheel turns are tested against, so input depends on what was last drawn.
 * Create must succeed first, because it makes the ImGui context that everything else uses.
 */
#include "engine/platform/DebugConsoleOverlay.h"

#include <SDL.h>

#include "engine/platform/Window.h"
#include "engine/ui/DebugConsole.h"

// Index:
//   --- Input ---     what of SDL's events the console takes, fed to ImGui as it polls (before 1.87)
//   --- Looks ---     the font and sizes, following the screen
//   --- Panel ---     the options by category
//   --- Overlay ---   the one ImGui context, made, fed and drawn

#if CINEMA_HAS_IMGUI

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <backends/imgui_impl_opengl3.h>

#include "engine/core/Log.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/TextDrawing.h"

namespace engine::platform {

namespace {

// What the console panel is made to: the game's reference screen is 540 wide, where body text is
// 22 px high.
constexpr float kReferenceShortSidePx = 540.0f;
constexpr float kFontPx = 22.0f;

// Who a pointer gesture belongs to, from its press to its release.
enum class Gesture { None, Game, Console, Corner };

// Does not own the overlay: the unique_ptr from Create does. Create sets it, the destructor clears
// it, and the static HandleEvent finds its target through it.
DebugConsoleOverlay* g_Live = nullptr;

// "AmountOfPeopleByCar" → "Amount Of People By Car".
std::string Spaced(const std::string& name) {
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        // A word starts only where a capital follows a lower-case letter, so "MaxFPS" becomes "Max
        // FPS" while "FPSLimit" stays whole. The casts matter because isupper and islower are
        // undefined for negative char values.
        const bool isWordStart = i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
                                 std::islower(static_cast<unsigned char>(name[i - 1]));
        if (isWordStart) text += ' ';
        text += name[i];
    }
    return text;
}

}  // namespace

// What must survive between events and frames. Events write the pointer, button and gesture
// fields; Draw reads them and writes back the panel rectangle and the release bookkeeping.
struct DebugConsoleOverlay::State {
    ImGuiContext* context = nullptr;
    // ImGui's own value for "no mouse", so nothing is hovered before the first pointer event.
    ImVec2 pointer{-FLT_MAX, -FLT_MAX};
    bool isPointerDown = false;
    // A press and its release between two frames: the release waits a frame, so ImGui sees the click.
    bool isReleasePending = false;
    // Set by a press on the panel and cleared once a frame has shown it to ImGui; Release uses it
    // to tell whether the press has been seen yet.
    bool wasPressedSinceDraw = false;
    Gesture gesture = Gesture::None;
    // Where the panel was last drawn, in pixels; empty while closed.
    ImVec2 panelMin{0, 0};
    ImVec2 panelMax{0, 0};
    // Zero matches no wanted size (the smallest is 22), so the first open frame always builds the
    // font.
    float fontPx = 0.0f;
    std::chrono::steady_clock::time_point lastDraw = std::chrono::steady_clock::now();

    // The right and bottom edges are excluded, so the empty rectangle of a closed panel contains
    // no point, not even (0, 0).
    bool IsOnPanel(ImVec2 point) const {
        return point.x >= panelMin.x && point.y >= panelMin.y && point.x < panelMax.x && point.y < panelMax.y;
    }
    bool Takes(const SDL_Event& event, PixelSize drawable, PixelSize window);
    void Press(ImVec2 point, PixelSize drawable, bool& isTaken);
    void Release(bool& isTaken);
    void UseFontOf(int widthPx, int heightPx);
    void DrawPanel(int widthPx, int heightPx);
};

// --- Input ---

namespace {

// SDL gives the mouse in window points, while the panel is laid out in pixels. With a 540-point
// window on a 1080-pixel drawable, x = 100 becomes 200. A window without size keeps a scale of 1
// instead of dividing by zero.
ImVec2 MousePoint(int x, int y, PixelSize drawable, PixelSize window) {
    const float scaleX =
        window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
    const float scaleY =
        window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.0f;
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
}

// SDL's finger positions run from 0 to 1 across the window, so they need the drawable's size only:
// 0.5 on 1080 pixels is 540.
ImVec2 FingerPoint(const SDL_TouchFingerEvent& finger, PixelSize drawable) {
    return {finger.x * static_cast<float>(drawable.width), finger.y * static_cast<float>(drawable.height)};
}

void SetModifiers(ImGuiIO& io) {
    const SDL_Keymod mods = SDL_GetModState();
    io.KeyCtrl = (mods & KMOD_CTRL) != 0;
    io.KeyShift = (mods & KMOD_SHIFT) != 0;
    io.KeyAlt = (mods & KMOD_ALT) != 0;
    io.KeySuper = (mods & KMOD_GUI) != 0;
}

// Before 1.87 ImGui looks a named key up in KeysDown through this table. Takes writes KeysDown by
// SDL scancode, so the entries must be scancodes, not key symbols. The letters serve the editing
// shortcuts; typed text arrives separately through SDL_TEXTINPUT.
void MapKeys(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

}  // namespace

// Decides the owner of a gesture at its press; the owner then holds until the release, wherever
// the pointer goes. `isTaken` is only ever set to true here, so the caller must start it at false.
void DebugConsoleOverlay::State::Press(ImVec2 point, PixelSize drawable, bool& isTaken) {
    if (!DebugConsole::IsOpen() &&
        DebugConsole::IsInToggleCorner({point.x, point.y}, {drawable.width, drawable.height})) {
        DebugConsole::SetOpen(true);
        // isPointerDown stays false, so the press that opens the console cannot also click
        // something in the panel that appears under it.
        gesture = Gesture::Corner;
        isTaken = true;
        return;
    }
    pointer = point;
    if (DebugConsole::IsOpen() && IsOnPanel(point)) {
        gesture = Gesture::Console;
        isPointerDown = true;
        wasPressedSinceDraw = true;
        isTaken = true;
        return;
    }
    gesture = Gesture::Game;
}

// Goes by the gesture's owner and not by the position: a drag begun on the panel and let go over
// the game is still the console's, and one begun in the game ends in the game.
void DebugConsoleOverlay::State::Release(bool& isTaken) {
    isTaken = gesture == Gesture::Console || gesture == Gesture::Corner;
    if (gesture == Gesture::Console) {
        // If no frame was drawn since the press, clearing the button now would hide the click from
        // ImGui. Draw then shows it held for one frame and lets it go afterwards.
        if (wasPressedSinceDraw) {
            isReleasePending = true;
        } else {
            isPointerDown = false;
        }
    }
    gesture = Gesture::None;
}

// Returns true when the game must not hear the event. It only records input; ImGui acts on it at
// the next Draw. io.WantTextInput is therefore the answer from the last frame drawn.
bool DebugConsoleOverlay::State::Takes(const SDL_Event& event, PixelSize drawable, PixelSize window) {
    ImGuiIO& io = ImGui::GetIO();
    bool isTaken = false;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool isDown = event.type == SDL_KEYDOWN;
            // Both the press and the release of F1 are taken, but only the first press toggles, so
            // holding the key does not make the console flicker.
            if (event.key.keysym.sym == SDLK_F1) {
                if (isDown && !event.key.repeat) DebugConsole::SetOpen(!DebugConsole::IsOpen());
                return true;
            }
            // Typing into a field stays in the field: digits, Backspace and Space are not the game's.
            // A key let go always reaches ImGui, so none stays held there once the field is left.
            const bool isTyping = DebugConsole::IsOpen() && io.WantTextInput;
            const int scancode = event.key.keysym.scancode;
            // The scancode indexes a fixed array, so one outside it is left out.
            const bool isKnown = scancode >= 0 && scancode < static_cast<int>(IM_ARRAYSIZE(io.KeysDown));
            if (isKnown && (isTyping || !isDown)) io.KeysDown[scancode] = isDown;
            SetModifiers(io);
            return isTyping;
        }
        case SDL_TEXTINPUT:
            if (!DebugConsole::IsOpen() || !io.WantTextInput) return false;
            io.AddInputCharactersUTF8(event.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event. The finger cases already handle it,
            // and accepting both would count one touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            Press(MousePoint(event.button.x, event.button.y, drawable, window), drawable, isTaken);
            return isTaken;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            Release(isTaken);
            return isTaken;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // The pointer follows the mouse even when the game gets the event, so hovering and the
            // wheel's panel test stay current.
            pointer = MousePoint(event.motion.x, event.motion.y, drawable, window);
            return gesture == Gesture::Console || gesture == Gesture::Corner;
        case SDL_FINGERDOWN:
            Press(FingerPoint(event.tfinger, drawable), drawable, isTaken);
            return isTaken;
        case SDL_FINGERMOTION:
            if (gesture != Gesture::Console && gesture != Gesture::Corner) return false;
            pointer = FingerPoint(event.tfinger, drawable);
            return true;
        case SDL_FINGERUP:
            Release(isTaken);
            return isTaken;
        case SDL_MOUSEWHEEL:
            if (!DebugConsole::IsOpen() || !IsOnPanel(pointer)) return false;
            // Added up because several wheel events may come before one frame; Draw resets it
            // after rendering.
            io.MouseWheel += static_cast<float>(event.wheel.y);
            return true;
        default:
            return false;
    }
}

// --- Looks ---

void DebugConsoleOverlay::State::UseFontOf(int widthPx, int heightPx) {
    // Scales by the shorter side and never below 1, so the panel is alike in portrait and
    // landscape. 1080 by 1920 gives 2 and a 44 px font; 800 by 600 gives 1.11, and 24.4 rounds to
    // 24.
    const float scale = std::max(1.0f, static_cast<float>(std::min(widthPx, heightPx)) / kReferenceShortSidePx);
    const float wanted = std::round(kFontPx * scale);
    // Rebuilding the atlas and its texture is costly, so it happens only when the rounded size
    // changes. It must run before ImGui::NewFrame, since ImGui locks the atlas during a frame.
    if (wanted == fontPx) return;
    fontPx = wanted;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    if (!io.Fonts->AddFontFromFileTTF(kRegularFontPath, fontPx)) {
        Log::Warning(std::string("Debug console: cannot read the font ") + kRegularFontPath + "; using ImGui's own");
        ImFontConfig config;
        config.SizePixels = fontPx;
        io.Fonts->AddFontDefault(&config);
    }
    // The texture on the GPU still holds the old glyphs, so it is replaced to match the new atlas.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    // Sizes for a finger: rows as tall as a thumb's press on the reference phone.
    ImGuiStyle& style = ImGui::GetStyle();
    // Starts from the defaults each time because ScaleAllSizes multiplies the current values;
    // without the reset, each resize would compound the last.
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 8.0f;
    style.FrameRounding = 6.0f;
    style.FramePadding = ImVec2(12.0f, 10.0f);
    style.ItemSpacing = ImVec2(10.0f, 10.0f);
    style.WindowPadding = ImVec2(14.0f, 14.0f);
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    style.ScaleAllSizes(scale);
}

// --- Panel ---

namespace {

// `fieldX`: where the number fields of the container start, in the panel's content.
void DrawOption(const DebugOption& option, int index, float fieldX) {
    // Every number field below has the same label, "##value"; the pushed index keeps their ImGui
    // identities apart. Each return path must pop it.
    ImGui::PushID(index);
    const std::string label = Spaced(option.name);
    if (option.kind == DebugOption::Kind::Action) {
        if (ImGui::Button(label.c_str(), ImVec2(-FLT_MIN, 0.0f)) && option.run) option.run();
        ImGui::PopID();
        return;
    }
    // Read anew each frame, so changes made by the game show up. A missing reader or a value of
    // another type falls back to false or 0.
    const DebugValue value = option.read ? option.read() : DebugValue{};
    if (option.kind == DebugOption::Kind::Bool) {
        bool isOn = std::holds_alternative<bool>(value) && std::get<bool>(value);
        if (ImGui::Checkbox(label.c_str(), &isOn) && option.write) option.write(isOn);
        ImGui::PopID();
        return;
    }
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine(fieldX);
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Written on Enter or a step button, not at each key: "12" would first write 1.
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
    if (option.kind == DebugOption::Kind::Int) {
        int number = std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : 0;
        if (ImGui::InputInt("##value", &number, 1, 10, flags) && option.write)
            option.write(static_cast<int32_t>(number));
    } else {
        float number = std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f;
        if (ImGui::InputFloat("##value", &number, 0.25f, 1.0f, "%.2f", flags) && option.write) option.write(number);
    }
    ImGui::PopID();
}

// The options of one category (empty: those of none), in the container's order.
void DrawCategory(const std::vector<DebugOption>& options, const std::string& category, int& index, float fieldX) {
    for (const DebugOption& option : options) {
        if (option.category == category) DrawOption(option, index, fieldX);
        // Counts the options of other categories too, so an option's ID is its position in the
        // container. With A and C in one category and B in none, the passes draw 0 and 2, then 1,
        // and no ID repeats.
        ++index;
    }
}

}  // namespace

// Lays out the whole panel for the current ImGui frame; Draw may call it twice when the panel has
// just opened. Options run as they are drawn, and the rectangle for hit tests is stored at the
// end.
void DebugConsoleOverlay::State::DrawPanel(int widthPx, int heightPx) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float margin = style.WindowPadding.x;
    const float width = static_cast<float>(widthPx) - 2.0f * margin;
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Appearing);
    // Equal minimum and maximum fix the width, while the height follows the content up to the
    // screen less its margins, beyond which ImGui scrolls. At scale 1 a 540 px screen gives 540 -
    // 2 * 14 = 512.
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f),
                                        ImVec2(width, static_cast<float>(heightPx) - 2.0f * margin));
    bool isOpen = true;
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Debug", &isOpen, flags)) {
        int containerId = 0;
        for (const DebugOptionContainer* container : DebugConsole::GetOptionContainers()) {
            ImGui::PushID(containerId++);
            const std::vector<DebugOption>& options = container->GetOptions();
            // The number fields line up: at the middle of the row, or after the longest label.
            float fieldX = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x * 0.5f;
            for (const DebugOption& option : options) {
                if (option.kind != DebugOption::Kind::Int && option.kind != DebugOption::Kind::Float) continue;
                // With the row starting at 14 and 500 wide, the middle is 264; a label 300 wide
                // plus a spacing of 10 moves all the container's fields to 324.
                fieldX = std::max(fieldX, ImGui::GetCursorPosX() + ImGui::CalcTextSize(Spaced(option.name).c_str()).x +
                                              style.ItemSpacing.x);
            }
            // Categories keep the order in which they first appear in the container.
            std::vector<std::string> categories;
            for (const DebugOption& option : options) {
                if (!option.category.empty() &&
                    std::find(categories.begin(), categories.end(), option.category) == categories.end())
                    categories.push_back(option.category);
            }
            for (const std::string& category : categories) {
                int index = 0;
                if (ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
                    DrawCategory(options, category, index, fieldX);
            }
            ImGui::Separator();
            int index = 0;
            DrawCategory(options, "", index, fieldX);
            ImGui::PopID();
        }
        if (DebugConsole::GetOptionContainers().empty()) ImGui::TextDisabled("No options in this scene");
        panelMin = ImGui::GetWindowPos();
        panelMax = ImVec2(panelMin.x + ImGui::GetWindowSize().x, panelMin.y + ImGui::GetWindowSize().y);
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    // ImGui clears isOpen when the window's close button is clicked. The next Draw then empties
    // the rectangle.
    if (!isOpen) DebugConsole::SetOpen(false);
}

// --- Overlay ---

DebugConsoleOverlay::DebugConsoleOverlay() : m_State(std::make_unique<State>()) {}

std::unique_ptr<DebugConsoleOverlay> DebugConsoleOverlay::Create() {
    if (!DebugConsole::IsAllowed() || g_Live) return nullptr;
    IMGUI_CHECKVERSION();
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<DebugConsoleOverlay> overlay(new DebugConsoleOverlay());
    overlay->m_State->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini in whatever folder the game was started from.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    MapKeys(io);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("Debug console: ImGui cannot draw on this OpenGL context");
        ImGui::DestroyContext(overlay->m_State->context);
        return nullptr;
    }
    // Published only after the backend is ready, so no event reaches an overlay that cannot draw.
    g_Live = overlay.get();
    return overlay;
}

DebugConsoleOverlay::~DebugConsoleOverlay() {
    if (!m_State->context) return;
    // The backend goes first, because its shutdown still uses the ImGui context. It also frees GL
    // objects, so the GL context must be current.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(m_State->context);
    if (g_Live == this) g_Live = nullptr;
}

bool DebugConsoleOverlay::HandleEvent(const SDL_Event& event, PixelSize drawable, PixelSize window) {
    if (!g_Live || !DebugConsole::IsAllowed()) return false;
    return g_Live->m_State->Takes(event, drawable, window);
}

void DebugConsoleOverlay::Draw(int widthPx, int heightPx) {
    State& state = *m_State;
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - state.lastDraw).count();
    // Updated even while closed, so the first frame after opening does not count all the time the
    // console was shut.
    state.lastDraw = now;
    if (!DebugConsole::IsOpen() || widthPx <= 0 || heightPx <= 0) {
        // Emptying the rectangle stops hit tests and makes the next opening go through the unseen
        // layout pass below.
        state.panelMin = state.panelMax = ImVec2(0, 0);
        return;
    }
    state.UseFontOf(widthPx, heightPx);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(widthPx), static_cast<float>(heightPx));
    // ImGui needs a time step above zero; the upper bound keeps a long stall from counting as more
    // than a second.
    io.DeltaTime = std::clamp(seconds, 1e-4f, 1.0f);
    io.MousePos = state.pointer;
    io.MouseDown[0] = state.isPointerDown;
    ImGui_ImplOpenGL3_NewFrame();
    // ImGui measures a panel that sizes itself in the frame it appears and shows it from the next:
    // a panel just opened is laid out once unseen, so the first picture of it (a screenshot) shows it.
    if (state.panelMax.x <= state.panelMin.x) {
        ImGui::NewFrame();
        state.DrawPanel(widthPx, heightPx);
        ImGui::EndFrame();
    }
    ImGui::NewFrame();
    state.DrawPanel(widthPx, heightPx);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The frame has now shown ImGui the press, so a later release may act at once, and one held
    // back is applied for the next frame.
    state.wasPressedSinceDraw = false;
    if (state.isReleasePending) {
        state.isPointerDown = false;
        state.isReleasePending = false;
    }
    io.MouseWheel = 0.0f;
}

}  // namespace engine::platform

#else

// The browser build has no ImGui: no console, and every event is the game's.
namespace engine::platform {

// Empty but defined, because the unique_ptr in the class needs a complete type to delete.
struct DebugConsoleOverlay::State {};

DebugConsoleOverlay::DebugConsoleOverlay() = default;
DebugConsoleOverlay::~DebugConsoleOverlay() = default;

// Callers get the same null as when the console is not allowed, so they need no separate case.
std::unique_ptr<DebugConsoleOverlay> DebugConsoleOverlay::Create() {
    return nullptr;
}

bool DebugConsoleOverlay::HandleEvent(const SDL_Event&, PixelSize, PixelSize) {
    return false;
}

void DebugConsoleOverlay::Draw(int, int) {}

}  // namespace engine::platform

#endif
