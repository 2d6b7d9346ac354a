/*
 * Keeps one process-wide list of option containers and two flags, allowed and open, which the
 * static methods share. Containers are held as bare pointers, so each must be removed before it is
 * destroyed.
 */
#include "engine/ui/DebugConsole.h"

#include <algorithm>

namespace engine {

namespace {

struct ConsoleState {
    std::vector<DebugOptionContainer*> containers;
    bool isAllowed = false;
    bool isOpen = false;
};

ConsoleState& State() {
    static ConsoleState state;
    return state;
}

}  // namespace

void DebugConsole::AddOptionContainer(DebugOptionContainer& container) {
    std::vector<DebugOptionContainer*>& containers = State().containers;
    if (std::find(containers.begin(), containers.end(), &container) == containers.end())
        containers.push_back(&container);
}

void DebugConsole::RemoveOptionContainer(DebugOptionContainer& container) {
    std::erase(State().containers, &container);
}

const std::vector<DebugOptionContainer*>& DebugConsole::GetOptionContainers() {
    // This is the live list: adding or removing a container while looping over it invalidates the
    // loop.
    return State().containers;
}

const DebugOption* DebugConsole::FindOption(std::string_view name) {
    for (const DebugOptionContainer* container : State().containers) {
        for (const DebugOption& option : container->GetOptions()) {
            // When names repeat, the container registered first wins.
            if (option.name == name) return &option;
        }
    }
    return nullptr;
}

void DebugConsole::SetAllowed(bool isAllowed) {
    State().isAllowed = isAllowed;
    // Allowing it again later does not reopen it.
    if (!isAllowed) State().isOpen = false;
}

bool DebugConsole::IsAllowed() {
    return State().isAllowed;
}

bool DebugConsole::IsOpen() {
    return State().isOpen;
}

void DebugConsole::SetOpen(bool isOpen) {
    State().isOpen = isOpen && State().isAllowed;
}

bool DebugConsole::IsInToggleCorner(glm::vec2 screenPoint, glm::ivec2 screenPx) {
    // The shorter side counts, so 1080 x 1920 and 1920 x 1080 give the same square.
    const float side = c_ToggleCornerFraction * static_cast<float>(std::min(screenPx.x, screenPx.y));
    return screenPoint.x >= 0.0f && screenPoint.y >= 0.0f && screenPoint.x < side && screenPoint.y < side;
}

void DebugConsole::Reset() {
    State().containers.clear();
    // The allowed flag survives a reset.
    State().isOpen = false;
}

}  // namespace engine
