/*
 * Copies a tree in two steps: CopyContent walks it depth first, cloning components and recording
 * each original with its copy, and RemapReferences then redirects the clones' references. The
 * order matters because a component may refer to an object that is copied later. CopyOf answers
 * from the same map, so a caller can translate ids once the copy is made.
 */
#include "engine/data/PrototypeCopier.h"

#include <cassert>

namespace engine {

std::unique_ptr<SceneObject> PrototypeCopier::CopyAsRoot(const SceneObject& source) {
    assert(m_Copies.IsEmpty() && "one copy per copier");
    std::unique_ptr<SceneObject> copy = SceneObject::CreatePrototype(source.GetName());
    CopyContent(source, *copy);
    RemapReferences();
    return copy;
}

SceneObject& PrototypeCopier::CopyUnder(const SceneObject& source, SceneObject& parent) {
    assert(m_Copies.IsEmpty() && "one copy per copier");
    SceneObject& copy = parent.CreateChild(source.GetName());
    CopyContent(source, copy);
    RemapReferences();
    return copy;
}

SceneObject* PrototypeCopier::CopyOf(const SceneObject& original) const {
    // The map holds objects and components alike, but CopyContent pairs an object with an object,
    // so the cast holds.
    return static_cast<SceneObject*>(m_Copies.CopyOf(original));
}

void PrototypeCopier::CopyContent(const SceneObject& source, SceneObject& copy) {
    copy.SetTag(source.GetTag());
    copy.SetLayer(source.GetLayer());
    copy.SetActive(source.IsActiveSelf());
    copy.SetLocalPosition(source.GetLocalPosition());
    copy.SetLocalRotation(source.GetLocalRotation());
    copy.SetLocalScale(source.GetLocalScale());
    m_Copies.Add(source, copy);
    for (size_t i = 0; i < source.GetComponentCount(); ++i) {
        const Component& original = source.GetComponentAt(i);
        Component& clone = copy.AddComponent(original.Clone());
        m_Copies.Add(original, clone);
        // Gathered here so that RemapReferences need not walk the new tree again.
        m_Components.push_back(&clone);
    }
    for (size_t i = 0; i < source.GetChildCount(); ++i) {
        const SceneObject& child = source.GetChild(i);
        CopyContent(child, copy.CreateChild(child.GetName()));
    }
}

void PrototypeCopier::RemapReferences() const {
    for (Component* component : m_Components) m_Copies.RemapReferences(*component);
}

}  // namespace engine
