/*
 * Passes one call on to every place gathered below this object. Awake fills the list once, so
 * places added later are not included and calls made before it do nothing. Whether a place really
 * hides is its own decision: a persistent one resists everything here except DeactivateAllForce.
 */
#include "game/decor/StepUnlocks.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// The references are weak, so places destroyed since Awake are skipped.
template <class Action>
void ForEach(const std::vector<engine::Ref<UnlockableVisual>>& unlockables, Action action) {
    for (const engine::Ref<UnlockableVisual>& unlockable : unlockables) {
        if (unlockable) action(*unlockable);
    }
}

}  // namespace

void StepUnlocks::Awake() {
    std::vector<UnlockableVisual*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    m_Unlockables.assign(found.begin(), found.end());
    for (UnlockableVisual* unlockable : found) engine::MeshRenderer::MarkMovable(unlockable->GetSceneObject());
}

void StepUnlocks::SetAllPersistant() {
    ForEach(m_Unlockables, [](UnlockableVisual& unlockable) { unlockable.SetPersistant(true); });
}

void StepUnlocks::DeactivateAllForce() {
    ForEach(m_Unlockables, [](UnlockableVisual& unlockable) { unlockable.Deactivate(true); });
}

void StepUnlocks::DeactivateAll() {
    ForEach(m_Unlockables, [](UnlockableVisual& unlockable) { unlockable.Deactivate(false); });
}

void StepUnlocks::ActivateAll() {
    ForEach(m_Unlockables, [](UnlockableVisual& unlockable) { unlockable.Activate(); });
}

// This only plays the showing effects; inactive places need ActivateAll first.
void StepUnlocks::Show() {
    ForEach(m_Unlockables, [](UnlockableVisual& unlockable) { unlockable.UnlockVisual(); });
}

// A persistent place ends up active and shown, since LockVisual leaves it alone.
void StepUnlocks::Hide() {
    ForEach(m_Unlockables, [](UnlockableVisual& unlockable) {
        unlockable.Activate();
        unlockable.LockVisual(false);
    });
}

}  // namespace game
