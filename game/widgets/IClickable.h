// What the player can tap in the world: the tap ray finds a collider and asks its object for one of
// these. Zones implement it; InputManager is the only caller.
#pragma once

namespace game {

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClick() = 0;
};

}  // namespace game
