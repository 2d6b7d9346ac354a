// A scene object: name, tag, layer, active flag, a transform in its parent's space, children and
// components. Objects in a scene are live; objects outside any scene are templates (prototypes) that
// Scene::Instantiate copies. A parent owns its children and an object owns its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // A template object, outside every scene.
    static std::unique_ptr<SceneObject> CreatePrototype(std::string name);

    // --- Identity ---
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    Scene* GetScene() const { return m_Scene; }
    bool IsPendingDestroy() const { return m_IsPendingDestroy; }

    // --- Activation ---
    bool IsActiveSelf() const { return m_IsActive; }
    // Active itself and under active parents; kept up to date by every change of either.
    bool IsActiveInHierarchy() const { return m_IsActiveInHierarchy; }
    void SetActive(bool isActive);

    // --- Hierarchy ---
    SceneObject* GetParent() const { return m_Parent; }
    size_t GetChildCount() const { return m_Children.size(); }
    SceneObject& GetChild(size_t index) const { return *m_Children[index]; }
    // A child by name, or a descendant by a path of names separated by '/'.
    SceneObject* FindChild(std::string_view path) const;
    SceneObject& CreateChild(std::string name);
    // Moves the object under another parent of the same scene (nullptr: to the scene's roots),
    // keeping its world position and rotation when asked.
    void SetParent(SceneObject* parent, bool keepWorldTransform = true);
    // Whether this object is `ancestor` or lies under it.
    bool IsUnder(const SceneObject& ancestor) const;

    // --- Transform ---
    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        // By component: a whole-vector copy reads 8 bytes of a value its caller has just written 4 at a
        // time, which the processor cannot forward, and agents set theirs every frame.
        m_LocalPosition.x = position.x;
        m_LocalPosition.y = position.y;
        m_LocalPosition.z = position.z;
        MarkWorldDirty();
    }
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& rotation) {
        m_LocalRotation = rotation;
        MarkWorldDirty();
    }
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& scale) {
        m_LocalScale = scale;
        MarkWorldDirty();
    }

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorld() const;
    // A root's world values are its local ones: those reads and writes stay inline (agents are roots).
    glm::vec3 GetPosition() const { return m_Parent ? GetPositionUnderParent() : m_LocalPosition; }
    void SetPosition(const glm::vec3& worldPosition) {
        m_Parent ? SetPositionUnderParent(worldPosition) : SetLocalPosition(worldPosition);
    }
    glm::quat GetRotation() const {
        if (m_Parent) return GetRotationUnderParent();
        m_WorldDirty &= ~c_WorldRotationDirty;
        return m_LocalRotation;
    }
    void SetRotation(const glm::quat& worldRotation) {
        m_Parent ? SetRotationUnderParent(worldRotation) : SetLocalRotation(worldRotation);
    }
    glm::vec3 GetLossyScale() const;
    glm::vec3 GetForward() const;  // +Z of the object in the world
    glm::vec3 GetRight() const;    // +X
    glm::vec3 GetUp() const;       // +Y

    // --- Components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_IsDestroyed) return typed;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;

    size_t GetComponentCount() const { return m_Components.size(); }
    Component& GetComponentAt(size_t index) const { return *m_Components[index]; }

private:
    friend class Scene;

    // The world matrix, position, rotation and scale are kept once derived, each until this object or a parent
    // moves: a bit of m_WorldDirty per value. A clean object's parents are clean, so marking a
    // subtree stops where everything is dirty already; reading a root's rotation or scale counts as
    // deriving it, so that a child derived from it is never clean while the root is all dirty.
    static constexpr uint8_t c_WorldMatrixDirty = 1;
    static constexpr uint8_t c_WorldPositionDirty = 2;
    static constexpr uint8_t c_WorldRotationDirty = 4;
    static constexpr uint8_t c_WorldScaleDirty = 8;
    static constexpr uint8_t c_WorldAllDirty = 15;
    void MarkWorldDirty() {
        if (m_WorldDirty != c_WorldAllDirty) MarkSubtreeWorldDirty();
    }
    void MarkSubtreeWorldDirty();
    const glm::mat4& WorldMatrix() const;
    glm::vec3 GetPositionUnderParent() const;
    void SetPositionUnderParent(const glm::vec3& worldPosition);
    glm::quat GetRotationUnderParent() const;
    void SetRotationUnderParent(const glm::quat& worldRotation);

    // Derives m_IsActiveInHierarchy again after this object's flag or parent changed, down the
    // subtree as far as it changes, and tells the scene of every component whose state moved.
    void RefreshActiveInHierarchy();

    // What moving an object reads and writes comes first, in the object's first cache line: agents
    // move every frame, by thousands.
    SceneObject* m_Parent = nullptr;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint8_t m_WorldDirty = c_WorldAllDirty;
    bool m_IsActive = true;
    bool m_IsActiveInHierarchy = true;  // derived from m_IsActive and the parents' (see RefreshActiveInHierarchy)
    bool m_IsPendingDestroy = false;
    bool m_SurvivesSceneLoad = false;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    glm::vec3 m_LocalScale{1.0f};

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;

    mutable glm::mat4 m_WorldMatrix{1.0f};
    mutable glm::vec3 m_WorldPosition{0.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_WorldScale{1.0f};
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_Children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (const auto& component : m_Components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_IsDestroyed) found.push_back(typed);
    }
    for (const auto& child : m_Children) child->GetComponentsInChildren(found, includeInactive);
}

}  // namespace engine
