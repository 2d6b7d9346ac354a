// A finger on an interface widget, for the headless tools: where a widget sits on the screen (the
// centre of its rectangle, in pixels, through the same layout walk the renderer and the hit test
// use), and a tap planned there on the scripted input, so the tap goes through the event system
// inside frames as a player's does (a scene reload it causes waits for the end of the frame).
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/ScriptedInput.h"

namespace engine {
class SceneObject;
}

namespace app {

// The centre of `widget` on the screen (Input::ScreenSize), or nothing when it is not shown on a
// screen-space canvas (inactive, or outside any canvas).
std::optional<glm::vec2> ScreenCentreOf(const engine::SceneObject& widget);

// Plans a tap at the widget's centre; false (nothing planned) when it is not on the screen.
bool PlanTap(engine::ScriptedInput& input, const engine::SceneObject& widget);

}  // namespace app
