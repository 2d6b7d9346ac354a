/*
 * Switches one object on and off and runs the effects found beside it. Awake gathers them, so
 * before it runs UnlockVisual plays nothing. Hiding with effects is asynchronous: LockVisual
 * returns at once and the object is deactivated from an effect's callback.
 */
#include "game/decor/UnlockableVisual.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void UnlockableVisual::Awake() {
    // Cleared first so that waking again does not list an effect twice.
    m_Effects.clear();
    engine::SceneObject& object = GetSceneObject();
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (auto* effect = dynamic_cast<Effect*>(&object.GetComponentAt(i))) m_Effects.emplace_back(effect);
    }
}

void UnlockableVisual::Activate() {
    GetSceneObject().SetActive(true);
}

void UnlockableVisual::Deactivate(bool force) {
    if (m_Persistant && !force) return;
    GetSceneObject().SetActive(false);
}

void UnlockableVisual::UnlockVisual() {
    const bool hasEmptyEntry =
        std::any_of(m_Effects.begin(), m_Effects.end(), [](const engine::Ref<Effect>& effect) { return !effect; });
    if (hasEmptyEntry) engine::Log::Info("NAME : " + GetSceneObject().GetName());
    for (const engine::Ref<Effect>& effect : m_Effects) {
        if (effect) effect->UnlockEffect([] {});
    }
}

void UnlockableVisual::LockVisual(bool instant) {
    // Persistence wins even over an instant lock; only Deactivate(true) hides such a place.
    if (m_Persistant) return;
    if (instant) {
        Deactivate(false);
        return;
    }
    // A weak reference, because the callback may run after this component is destroyed.
    const engine::Ref<UnlockableVisual> self(this);
    for (const engine::Ref<Effect>& effect : m_Effects) {
        if (!effect) continue;
        effect->LockEffect([self] {
            // Persistence is tested again here, so a place made persistent while its effect plays
            // stays shown.
            if (self) self->Deactivate(false);
        });
    }
}

}  // namespace game
