/*
 * Matches names exactly and by case, so "ui" gives -1, which Of turns into an empty mask.
 */
#include "engine/physics/LayerMask.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    if (name == "Default") return kDefault;
    if (name == "Ignore Raycast") return kIgnoreRaycast;
    if (name == "UI") return kUI;
    if (name == "Clickable") return kClickable;
    return -1;
}

}  // namespace engine
