/*
 * Moves references onto copies by letting the component reflect its own fields into a visitor that
 * looks up each target's handle.
 */
#include "engine/core/CopyMap.h"

namespace engine {

namespace {

class RemapReflector final : public NullReflector {
public:
    explicit RemapReflector(const CopyMap& copies) : m_Copies(copies) {}
    using NullReflector::Field;
    void Reference(std::string_view, RefBase& ref, const RefTarget&) override {
        if (Object* original = ref.GetObject()) {
            if (Object* copy = m_Copies.CopyOf(*original)) ref.SetHandle(copy->GetHandle());
        }
    }

private:
    const CopyMap& m_Copies;
};

}  // namespace

Object* CopyMap::CopyOf(const Object& original) const {
    const auto found = m_Copies.find(Key(original.GetHandle()));
    return found == m_Copies.end() ? nullptr : found->second;
}

void CopyMap::RemapReferences(Component& component) const {
    // Run this only after every Add: a reference whose copy is not yet in the map stays on the
    // original.
    RemapReflector remap(*this);
    component.Reflect(remap);
}

}  // namespace engine
