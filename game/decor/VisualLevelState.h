// The four ways a zone puts one of its visual levels on show (VisualLevel::Init). The values are the
// ones the data and the tools use.
#pragma once

#include <string_view>

namespace game {

enum class VisualLevelState {
    DISAPPEAR = 0,            // the step has passed: hide what does not persist, remove a plain level
    APPEAR = 1,               // the new step: every visual shown with its effects
    ACTIVATE = 2,             // restored at start: every visual shown at once
    ACTIVATE_PERSISTENT = 3,  // an earlier persistent level at start: only its persistent visuals
};

// "DISAPPEAR", "APPEAR", ... as the tools print them.
constexpr std::string_view ToString(VisualLevelState state) {
    switch (state) {
        case VisualLevelState::DISAPPEAR:
            return "DISAPPEAR";
        case VisualLevelState::APPEAR:
            return "APPEAR";
        case VisualLevelState::ACTIVATE:
            return "ACTIVATE";
        case VisualLevelState::ACTIVATE_PERSISTENT:
            return "ACTIVATE_PERSISTENT";
    }
    return "UNKNOWN";
}

}  // namespace game
