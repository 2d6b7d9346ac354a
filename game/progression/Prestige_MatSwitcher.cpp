/*
 * Reads the saved prestige level once and, entry by entry, puts the material for that level into
 * one slot of the listed renderers.
 */
#include "game/progression/Prestige_MatSwitcher.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/SaveManager.h"

namespace game {

void Prestige_MatSwitcher::Awake() {
    const SaveManager* save = SaveManager::Instance();
    const int level = save ? save->GetPrestigeLevel() : 0;
    for (const MatSwitcher& entry : m_MatSwitchers) {
        // With no materials, last would be -1 and the clamp below would get an upper bound under
        // its lower one, which is undefined.
        if (entry.m_Mats.empty()) continue;
        const int last = static_cast<int>(entry.m_Mats.size()) - 1;
        // With three materials, level 1 takes index 1, level 5 takes index 2 and a negative level
        // takes index 0.
        const engine::RecordRef<engine::Material>& material =
            entry.m_Mats[static_cast<size_t>(std::clamp(level, 0, last))];
        for (const engine::Ref<engine::MeshRenderer>& reference : entry.m_Renderers) {
            engine::MeshRenderer* renderer = reference.Get();
            if (!renderer) continue;
            engine::MeshRenderer::MaterialList materials = renderer->GetSharedMaterials();
            if (entry.m_MatIndex < 0 || entry.m_MatIndex >= static_cast<int>(materials.size())) {
                engine::Log::Error("Not enough materials on " + renderer->GetSceneObject().GetName() + " to switch");
                continue;
            }
            // Only the local list changes here; the renderer shows the new material once
            // SetSharedMaterials gets the list back.
            materials[static_cast<size_t>(entry.m_MatIndex)] = material;
            renderer->SetSharedMaterials(std::move(materials));
        }
    }
}

}  // namespace game
