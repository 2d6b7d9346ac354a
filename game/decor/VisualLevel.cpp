/*
 * Copies a level template under a container, then drives its visuals through one of four states.
 * Spawn leaves the copy without a state, so Init has to follow; Init also starts the delayed
 * removal when a level that is not persistent disappears.
 */
#include "game/decor/VisualLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

VisualLevel& VisualLevel::Spawn(const VisualLevel& levelTemplate, engine::SceneObject& container) {
    // A copy keeps the template's local transform, which places it in the container.
    engine::SceneObject& copy = container.GetScene()->Instantiate(levelTemplate.GetSceneObject(), &container);
    return *copy.GetComponent<VisualLevel>();
}

void VisualLevel::Init(VisualLevelState state) {
    m_State = state;
    // The level's own flag alone decides removal: the loop below leaves a persistent visual of a
    // plain level unhidden, yet the level's object is still destroyed after the delay.
    if (state == VisualLevelState::DISAPPEAR && !m_IsPersistent) StartRoutine(RemoveAfterDelay());
    for (const engine::Ref<Visual>& entry : m_Visuals) {
        Visual* visual = entry.Get();
        if (!visual) {
            engine::Log::Error("Null ref spotted in " + GetSceneObject().GetName());
            continue;
        }
        engine::SceneObject& object = visual->GetSceneObject();
        switch (state) {
            case VisualLevelState::DISAPPEAR:
                if (!visual->IsPersistent()) visual->Disappear();
                break;
            case VisualLevelState::APPEAR:
                // Activated first, so that Appear runs on an active object.
                object.SetActive(true);
                visual->Appear();
                break;
            case VisualLevelState::ACTIVATE:
                object.SetActive(true);
                break;
            case VisualLevelState::ACTIVATE_PERSISTENT:
                // Sets both ways: a visual that is not persistent is switched off even if the
                // template had it active.
                object.SetActive(visual->IsPersistent());
                break;
        }
    }
}

engine::Routine VisualLevel::RemoveAfterDelay() {
    co_await engine::WaitRealSeconds{c_RemoveDelayRealSeconds};
    GetScene()->Destroy(GetSceneObject());
}

}  // namespace game
