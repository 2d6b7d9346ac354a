// How a lower floor calls up into a floor above it without including it: the lower floor declares
// the small interface it needs (a port), the upper floor's component implements it, and the caller
// reaches the scene's one implementation through Port<I>::Find(). Like a singleton's lookup the
// answer is cached until its component is destroyed, and the lookup never creates anything.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace game {

template <class Interface>
class Port {
public:
    // The loaded scene's first component that implements Interface, or nullptr.
    static Interface* Find() {
        // The handle goes stale with its component, so a reload finds the new scene's.
        if (s_Component.Get()) return s_Implementation;
        s_Implementation = engine::SceneManager::GetScene().FindFirst<Interface>();
        s_Component = s_Implementation ? dynamic_cast<engine::Component*>(s_Implementation) : nullptr;
        return s_Implementation;
    }

private:
    static inline engine::Ref<engine::Component> s_Component;
    static inline Interface* s_Implementation = nullptr;
};

}  // namespace game
