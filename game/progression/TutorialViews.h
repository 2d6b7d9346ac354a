// What the tutorial's steps ask of the interface above them, as ports the interface implements: the
// zone panel (InterfaceView), which a step restricts to one button with a pointing hand, locks until
// the purchases are made and then points at its close, and the camera (MainCamera), which follows a
// car or a passenger between the taps. The speech bubble is the progression's Speech port.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {
class SceneObject;
}

namespace game {

class TutorialPanel {
public:
    // The player closed the panel.
    virtual engine::Event<>& GetOnExitMenu() = 0;
    // A level was bought from the panel, with the track's tag; nullptr when the view has no panel.
    virtual engine::Event<const std::string&>* GetOnSelectUpgrade() = 0;
    virtual void MakeAllButtonUnselectable() = 0;
    // Every button usable again, no hand left on any.
    virtual void MakeAllButtonSelectable() = 0;
    // Button `id` (0 top, 1 left, 2 right) usable, with the hand on it.
    virtual void MakeButtonIDSelectable(int id) = 0;
    virtual void HideHandButtons() = 0;
    // While locked the player cannot close the panel.
    virtual void LockMenu() = 0;
    virtual void UnlockMenu() = 0;
    // The hint that points at the panel's close.
    virtual void ShowExitTuto() = 0;
    virtual void HideExitTuto() = 0;
    // Whether the view has a panel to open: read by the load check.
    virtual bool HasPanel() const = 0;

protected:
    ~TutorialPanel() = default;
};

class TutorialCamera {
public:
    // Follows `followed` until UnlockFocus.
    virtual void LockFocus(engine::SceneObject* followed) = 0;
    virtual void UnlockFocus() = 0;
    // Follows the object of the last LockFocus again.
    virtual void ResumeFocus() = 0;

protected:
    ~TutorialCamera() = default;
};

}  // namespace game
