/*
 * Spawns the decor for its key in Awake, as a child of its own object; a missing manager is
 * logged, and a key without a visual spawns nothing.
 */
#include "game/decor/VisualLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/decor/VisualManager.h"

namespace game {

void VisualLoader::Awake() {
    VisualManager* manager = VisualManager::Instance();
    if (!manager) {
        engine::Log::Error("VisualLoader : no VisualManager in the scene for " + m_Key);
        return;
    }
    if (const engine::SceneObject* visual = manager->GetVisual(m_Key)) {
        GetScene()->Instantiate(*visual, &GetSceneObject());
    }
}

}  // namespace game
