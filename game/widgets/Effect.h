// An effect that shows or hides an object: the visual levels call UnlockEffect on every Effect of an
// object that appears and LockEffect on one that goes, and continue in the callback once it is done.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

class Effect : public engine::Component {
public:
    using Action = std::function<void()>;

    // Plays the showing effect, then calls `callback`.
    virtual void UnlockEffect(Action callback) = 0;
    // Plays the hiding effect, then calls `callback`.
    virtual void LockEffect(Action callback) = 0;
};

}  // namespace game
