// Originals and their copies while a tree of objects is copied (a template placed in a scene or
// nested in another template), so that references pointing inside the copied tree can be moved to the
// copy. References to anything outside the tree keep their target.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class CopyMap {
public:
    void Add(const Object& original, Object& copy) { m_Copies[Key(original.GetHandle())] = &copy; }
    bool IsEmpty() const { return m_Copies.empty(); }
    // The copy of an original of the copied tree, or nullptr.
    Object* CopyOf(const Object& original) const;
    // Points every reference field of `component` that names an original at its copy.
    void RemapReferences(Component& component) const;

private:
    static uint64_t Key(Handle handle) { return (uint64_t{handle.index} << 32) | handle.generation; }

    std::unordered_map<uint64_t, Object*> m_Copies;
};

}  // namespace engine
