/*
 * Stamps the scaled time in Awake; each Update compares the age with m_Delay and destroys the
 * whole object once past it.
 */
#include "game/widgets/SelfDestroy.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void SelfDestroy::Awake() {
    m_Time = engine::Time::TimeSinceStart();
}

void SelfDestroy::Update() {
    if (engine::Time::TimeSinceStart() - m_Time > m_Delay) GetScene()->Destroy(GetSceneObject());
}

}  // namespace game
