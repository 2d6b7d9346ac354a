// The camera over the complex: drag, glide, focus on a tapped venue, bounds. For now it only takes
// its start-up call; the camera work fills it in.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/SingletonMB.h"

namespace game {

class MainCamera : public SingletonMB<MainCamera> {
    ENGINE_COMPONENT(MainCamera)
public:
    // Called once, on the game manager's first frame, after the zones are initialised.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }
    // Focuses on a venue: called by a zone when the player selects it, with its focus point.
    void FixCamera(engine::SceneObject* hardFocusPoint);
    // The focus point of the last FixCamera, or nullptr.
    const engine::SceneObject* GetHardFocusPoint() const { return m_HardFocusPoint.Get(); }

private:
    bool m_IsInitialised = false;
    engine::Ref<engine::SceneObject> m_HardFocusPoint;
};

}  // namespace game
