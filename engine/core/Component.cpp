/*
 * Connects a component to its scene, which it reaches through its owning object. Enabling and
 * sleeping change a flag and then have the scene refresh the component's frame hooks; routine
 * calls are forwarded to the scene's routine runner. Without a scene the flags still change, and
 * nothing is forwarded.
 */
#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene* Component::GetScene() const {
    return m_Owner ? m_Owner->GetScene() : nullptr;
}

void Component::SetEnabled(bool isEnabled) {
    if (m_IsEnabled == isEnabled) return;
    m_IsEnabled = isEnabled;
    if (Scene* scene = GetScene()) scene->RefreshFrameHooks(*this);
    // Enabling under an inactive object reports no activation, and neither does disabling.
    if (isEnabled && m_Owner && m_Owner->GetScene() && m_Owner->IsActiveInHierarchy()) {
        m_Owner->GetScene()->OnActivated(*m_Owner);
    }
}

void Component::SetSleeping(bool isSleeping) {
    if (m_IsSleeping == isSleeping) return;
    m_IsSleeping = isSleeping;
    if (Scene* scene = GetScene()) scene->RefreshFrameHooks(*this);
}

bool Component::IsActiveAndEnabled() const {
    return m_IsEnabled && !m_IsDestroyed && m_Owner && m_Owner->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = GetScene();
    assert(scene && "routines run only on components in a scene");
    // Where NDEBUG removes the assert, this test still turns a missing scene into an empty handle.
    // A scene implies an owner, so m_Owner is tested second. Being disabled does not prevent a
    // start.
    if (!scene || !m_Owner->IsActiveInHierarchy() || m_IsDestroyed) {
        Log::Error("A routine cannot start on the inactive object " + (m_Owner ? m_Owner->GetName() : std::string()));
        return {};
    }
    return scene->GetRoutines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* scene = GetScene()) scene->GetRoutines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Scene* scene = GetScene()) scene->GetRoutines().StopAllOf(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Scene* scene = GetScene();
    return scene && !m_IsDestroyed && scene->GetRoutines().IsRunning(handle);
}

}  // namespace engine
