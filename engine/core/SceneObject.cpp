/*
 * Keeps a tree of owned objects and the values derived from it: whether an object is active under
 * its parents, and its world matrix, position, rotation and scale. World values are computed from
 * the parent's when asked for and cached with one dirty bit each; a local change or a new parent
 * marks the subtree dirty again. Activity is instead pushed down the tree at once. Objects in a
 * scene also report activation changes and new components to it, while templates skip those calls.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {}

// Children and components go with their object; their handles die with them.
SceneObject::~SceneObject() = default;

std::unique_ptr<SceneObject> SceneObject::CreatePrototype(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

// Relies on the parent's value being current, so the new value is stored before the children are
// visited. An unchanged value ends the descent, since the descendants depend on nothing else above
// them.
void SceneObject::RefreshActiveInHierarchy() {
    const bool isActive = m_IsActive && (!m_Parent || m_Parent->m_IsActiveInHierarchy);
    if (isActive == m_IsActiveInHierarchy) return;
    m_IsActiveInHierarchy = isActive;
    if (m_Scene) {
        for (const auto& component : m_Components) m_Scene->RefreshFrameHooks(*component);
    }
    for (const auto& child : m_Children) child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool isActive) {
    if (m_IsActive == isActive) return;
    m_IsActive = isActive;
    RefreshActiveInHierarchy();
    if (!m_Scene) return;
    if (isActive) {
        if (IsActiveInHierarchy()) m_Scene->OnActivated(*this);
    } else {
        m_Scene->OnDeactivated();
    }
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : m_Children) {
        if (child->m_Name != first) continue;
        if (slash == std::string_view::npos) return child.get();
        // With "a/b", a child "a" that has no "b" does not end the search: a later sibling also
        // named "a" is tried.
        if (SceneObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    child->m_Scene = m_Scene;
    child->m_Parent = this;
    child->m_IsActiveInHierarchy = m_IsActiveInHierarchy;
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

bool SceneObject::IsUnder(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object; object = object->m_Parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldTransform) {
    if (parent == m_Parent) return;
    assert(!parent || parent->m_Scene == m_Scene);
    assert(!parent || !parent->IsUnder(*this));
    assert((parent || m_Scene) && "a template object needs a parent");
    // Read while the old parent is still linked, since these values derive from it.
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

    auto& from = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    auto found = std::find_if(from.begin(), from.end(), [this](const auto& child) { return child.get() == this; });
    assert(found != from.end());
    // Ownership is held here while the object changes lists; erasing the entry with the pointer
    // still in it would delete this object.
    std::unique_ptr<SceneObject> self = std::move(*found);
    from.erase(found);
    auto& to = parent ? parent->m_Children : m_Scene->m_Roots;
    m_Parent = parent;
    to.push_back(std::move(self));
    RefreshActiveInHierarchy();

    // Cached values still describe the old parent, and a clean object must not sit under an
    // all-dirty one, or later marks would stop above it.
    MarkWorldDirty();
    if (keepWorldTransform) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        // Divided per axis: a world scale of 6 under a parent scale of 2 gives a local 3.
        SetLocalScale(worldScale / parentScale);
    }
    if (m_Scene) {
        if (IsActiveInHierarchy()) {
            m_Scene->OnActivated(*this);
        } else {
            m_Scene->OnDeactivated();
        }
    }
}

glm::mat4 SceneObject::GetLocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
           glm::scale(glm::mat4(1.0f), m_LocalScale);
}

void SceneObject::MarkSubtreeWorldDirty() {
    m_WorldDirty = c_WorldAllDirty;
    for (const auto& child : m_Children) child->MarkWorldDirty();
}

const glm::mat4& SceneObject::WorldMatrix() const {
    if (m_WorldDirty & c_WorldMatrixDirty) {
        m_WorldMatrix = m_Parent ? m_Parent->WorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
        m_WorldDirty &= ~c_WorldMatrixDirty;
    }
    return m_WorldMatrix;
}

glm::mat4 SceneObject::GetLocalToWorld() const {
    return WorldMatrix();
}

glm::vec3 SceneObject::GetPositionUnderParent() const {
    if (m_WorldDirty & c_WorldPositionDirty) {
        m_WorldPosition = glm::vec3(m_Parent->WorldMatrix() * glm::vec4(m_LocalPosition, 1.0f));
        m_WorldDirty &= ~c_WorldPositionDirty;
    }
    return m_WorldPosition;
}

void SceneObject::SetPositionUnderParent(const glm::vec3& worldPosition) {
    // Undoes the parent's matrix: under an unrotated root parent at x = 10 with scale 2, world x =
    // 14 becomes local x = 2.
    SetLocalPosition(glm::vec3(glm::inverse(m_Parent->WorldMatrix()) * glm::vec4(worldPosition, 1.0f)));
}

glm::quat SceneObject::GetRotationUnderParent() const {
    if (m_WorldDirty & c_WorldRotationDirty) {
        m_WorldRotation = m_Parent->GetRotation() * m_LocalRotation;
        m_WorldDirty &= ~c_WorldRotationDirty;
    }
    return m_WorldRotation;
}

void SceneObject::SetRotationUnderParent(const glm::quat& worldRotation) {
    SetLocalRotation(glm::inverse(m_Parent->GetRotation()) * worldRotation);
}

glm::vec3 SceneObject::GetLossyScale() const {
    if (!m_Parent) {
        // Without clearing the bit, an all-dirty root could have a child with a clean scale, and
        // MarkWorldDirty on the root would return before reaching that child.
        m_WorldDirty &= ~c_WorldScaleDirty;
        return m_LocalScale;
    }
    if (m_WorldDirty & c_WorldScaleDirty) {
        m_WorldScale = m_Parent->GetLossyScale() * m_LocalScale;
        m_WorldDirty &= ~c_WorldScaleDirty;
    }
    return m_WorldScale;
}

glm::vec3 SceneObject::GetForward() const {
    return GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 SceneObject::GetRight() const {
    return GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 SceneObject::GetUp() const {
    return GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->m_Owner);
    component->m_Owner = this;
    m_Components.push_back(std::move(component));
    Component& added = *m_Components.back();
    if (m_Scene) {
        // Registered even when inactive, but awoken here only when active in the hierarchy; the
        // owner and the list entry are set before either call.
        m_Scene->Register(added);
        if (IsActiveInHierarchy()) m_Scene->AwakeComponent(added);
    }
    return added;
}

}  // namespace engine
