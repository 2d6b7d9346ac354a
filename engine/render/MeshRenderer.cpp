/*
 * Gives bounds-checked access to material slots and flags whole object trees as movable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

const Material* MeshRenderer::GetMaterial(int index) const {
    if (index < 0 || index >= GetMaterialCount()) return nullptr;
    return m_Materials[static_cast<size_t>(index)].Get();
}

void MeshRenderer::MarkMovable(const SceneObject& root) {
    std::vector<MeshRenderer*> renderers;
    // True takes in inactive objects, which may be shown later.
    root.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers) renderer->SetMovable(true);
}

}  // namespace engine
