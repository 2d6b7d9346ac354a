// Copies a template's prototype tree into another prototype tree (outside any scene), so that a template
// placed in a scene or template file becomes objects of its own that overrides can change without
// touching the cached template. References that point inside the copied tree move to the copy, the way
// Scene::Instantiate remaps them; references to anything else keep their target.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/CopyMap.h"
#include "engine/core/SceneObject.h"

namespace engine {

class PrototypeCopier {
public:
    // One copy per copier: the mapping from originals to copies belongs to that copy.
    std::unique_ptr<SceneObject> CopyAsRoot(const SceneObject& source);
    SceneObject& CopyUnder(const SceneObject& source, SceneObject& parent);

    // The copy of an object of the copied tree, or nullptr.
    SceneObject* CopyOf(const SceneObject& original) const;

private:
    void CopyContent(const SceneObject& source, SceneObject& copy);
    void RemapReferences() const;

    CopyMap m_Copies;
    std::vector<Component*> m_Components;
};

}  // namespace engine
