#include "game/decor/Visual.h"

#include "engine/core/SceneObject.h"

namespace game {

void Visual::Appear() {
    for (const engine::Ref<Effect>& effect : m_Effects) {
        if (effect) effect->UnlockEffect([] {});
    }
}

void Visual::Disappear() {
    // Weak: the level may be gone (removed 3 s after it disappears) before a long effect ends.
    const engine::Ref<engine::SceneObject> object(&GetSceneObject());
    for (const engine::Ref<Effect>& effect : m_Effects) {
        if (!effect) continue;
        effect->LockEffect([object] {
            if (object) object->SetActive(false);
        });
    }
}

}  // namespace game
