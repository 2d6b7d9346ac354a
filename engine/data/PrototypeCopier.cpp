#include "engine/data/PrototypeCopier.h"

#include <cassert>

namespace engine {

namespace {

uint64_t Key(Handle handle) {
    return (uint64_t{handle.index} << 32) | handle.generation;
}

class RemapReflector final : public NullReflector {
public:
    explicit RemapReflector(const std::unordered_map<uint64_t, Object*>& copies) : m_Copies(copies) {}
    using NullReflector::Field;
    void Reference(std::string_view, RefBase& ref, const RefTarget&) override {
        if (auto found = m_Copies.find(Key(ref.GetHandle())); found != m_Copies.end()) {
            ref.SetHandle(found->second->GetHandle());
        }
    }

private:
    const std::unordered_map<uint64_t, Object*>& m_Copies;
};

}  // namespace

std::unique_ptr<SceneObject> PrototypeCopier::CopyAsRoot(const SceneObject& source) {
    assert(m_Copies.empty() && "one copy per copier");
    std::unique_ptr<SceneObject> copy = SceneObject::CreatePrototype(source.GetName());
    CopyContent(source, *copy);
    RemapReferences();
    return copy;
}

SceneObject& PrototypeCopier::CopyUnder(const SceneObject& source, SceneObject& parent) {
    assert(m_Copies.empty() && "one copy per copier");
    SceneObject& copy = parent.CreateChild(source.GetName());
    CopyContent(source, copy);
    RemapReferences();
    return copy;
}

SceneObject* PrototypeCopier::CopyOf(const SceneObject& original) const {
    const auto found = m_Copies.find(Key(original.GetHandle()));
    return found == m_Copies.end() ? nullptr : static_cast<SceneObject*>(found->second);
}

void PrototypeCopier::CopyContent(const SceneObject& source, SceneObject& copy) {
    copy.SetTag(source.GetTag());
    copy.SetLayer(source.GetLayer());
    copy.SetActive(source.IsActiveSelf());
    copy.SetLocalPosition(source.GetLocalPosition());
    copy.SetLocalRotation(source.GetLocalRotation());
    copy.SetLocalScale(source.GetLocalScale());
    m_Copies[Key(source.GetHandle())] = &copy;
    for (size_t i = 0; i < source.GetComponentCount(); ++i) {
        const Component& original = source.GetComponentAt(i);
        Component& clone = copy.AddComponent(original.Clone());
        m_Copies[Key(original.GetHandle())] = &clone;
        m_Components.push_back(&clone);
    }
    for (size_t i = 0; i < source.GetChildCount(); ++i) {
        const SceneObject& child = source.GetChild(i);
        CopyContent(child, copy.CreateChild(child.GetName()));
    }
}

void PrototypeCopier::RemapReferences() const {
    RemapReflector remap(m_Copies);
    for (Component* component : m_Components) component->Reflect(remap);
}

}  // namespace engine
