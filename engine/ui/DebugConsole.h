// The in-game debug console as the game sees it: an options service holding option containers (each
// a list of named options under the console's categories) and whether the console may open and is
// open. The platform draws it over the game (engine/platform/DebugConsoleOverlay.h, on Dear ImGui),
// the only code that knows how it looks; the game only registers its container and reads and writes
// the options through it, so tools (the scenario runner) reach the same options the console does.
//
// It may open in debug builds and in any build started with `--debug`: its owner (main, the runner)
// says so at start, and a reset leaves that as it is. The options and the open state are run state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {

using DebugValue = std::variant<int32_t, float, bool>;

struct DebugOption {
    enum class Kind { Int, Float, Bool, Action };

    std::string name;
    // The console's heading it is listed under; empty: under none, after every category.
    std::string category;
    Kind kind = Kind::Action;
    // A value option reads and writes through these; an action runs.
    std::function<DebugValue()> read;
    std::function<void(DebugValue)> write;
    std::function<void()> run;
};

class DebugOptionContainer {
public:
    // In the order the console lists them.
    virtual const std::vector<DebugOption>& GetOptions() const = 0;

    // An option changed behind the console's back: listeners hear the container and the option's
    // name, and show the new value.
    Event<DebugOptionContainer&, const std::string&> OnPropertyChanged;

protected:
    ~DebugOptionContainer() = default;
};

class DebugConsole {
public:
    // --- The options service ---
    // A container registered twice is listed once. It must outlive its registration.
    static void AddOptionContainer(DebugOptionContainer& container);
    static void RemoveOptionContainer(DebugOptionContainer& container);
    static const std::vector<DebugOptionContainer*>& GetOptionContainers();
    // The first option of that name in the registered containers, or nullptr.
    static const DebugOption* FindOption(std::string_view name);

    // --- Opening ---
    static void SetAllowed(bool isAllowed);
    static bool IsAllowed();
    static bool IsOpen();
    // Opens only while allowed.
    static void SetOpen(bool isOpen);

    // The console opens and closes on this key, and on a press in the screen's top-left corner: a
    // square of c_ToggleCornerFraction of the shorter side, where the game shows nothing to tap.
    static constexpr Key c_ToggleKey = Key::F1;
    static constexpr float c_ToggleCornerFraction = 0.1f;
    static bool IsInToggleCorner(glm::vec2 screenPoint, glm::ivec2 screenPx);

    // The containers and the open state back to none; whether it is allowed stays.
    static void Reset();
};

}  // namespace engine
