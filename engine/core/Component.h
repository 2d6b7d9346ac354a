// Behaviour lives in components on scene objects. The scene calls their hooks:
//   Awake        when the component is created (a scene load creates every component first),
//   Start        before its first frame,
//   Update       every frame, LateUpdate after every Update and routine of the frame,
//   OnDestroy    when it is destroyed (at the end of the frame in which Destroy was asked),
// and the application notices. An inactive object runs no hooks; a disabled component runs no
// per-frame hooks. Every concrete component starts with ENGINE_COMPONENT(Type), which gives it a
// type name (its name in scene files), a copy for templates and the list of the per-frame hooks it
// overrides (the scene steps only those).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

#define ENGINE_COMPONENT(Type)                                                                 \
public:                                                                                        \
    static constexpr std::string_view kTypeName = #Type;                                       \
    std::string_view TypeName() const override {                                               \
        return kTypeName;                                                                      \
    }                                                                                          \
    std::unique_ptr<::engine::Component> Clone() const override {                              \
        auto copy = std::make_unique<Type>();                                                  \
        copy->CopySettingsFrom(*this);                                                         \
        return copy;                                                                           \
    }                                                                                          \
    ::engine::FrameHooks GetFrameHooks() const override {                                      \
        return ::engine::FrameHooksOf<decltype(&Type::Update), decltype(&Type::LateUpdate)>(); \
    }

namespace engine {

class Scene;
class SceneObject;
class Component;

// The per-frame hooks a type overrides, as bits.
using FrameHooks = uint8_t;
inline constexpr FrameHooks c_UpdateHook = 1;
inline constexpr FrameHooks c_LateUpdateHook = 2;

// A hook named through the type resolves to Component's own (empty) one unless the type or a base
// between overrides it; ENGINE_COMPONENT asks this inside the class, where private overrides are seen.
template <class UpdateMember, class LateUpdateMember>
constexpr FrameHooks FrameHooksOf() {
    using Inherited = void (Component::*)();
    return static_cast<FrameHooks>((std::is_same_v<UpdateMember, Inherited> ? 0 : c_UpdateHook) |
                                   (std::is_same_v<LateUpdateMember, Inherited> ? 0 : c_LateUpdateHook));
}

class Component : public Object {
public:
    Component() = default;
    // Components are copied by Clone: a new one of the type takes the original's settings.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    // A copy keeps the settings (being enabled and every field Reflect names) and starts its own
    // life: not awake, not started, no routines, no listeners, fresh run state.
    virtual std::unique_ptr<Component> Clone() const = 0;
    void CopySettingsFrom(const Component& original);
    // Which of Update and LateUpdate the type overrides (ENGINE_COMPONENT answers for it).
    virtual FrameHooks GetFrameHooks() const { return c_UpdateHook | c_LateUpdateHook; }
    // The authored fields; see Reflect.h.
    virtual void Reflect(Reflector&) {}
    // What is wrong with the authored settings once a file's references are bound, or "": the
    // loader refuses the file with that reason (a rule one field alone cannot state).
    virtual std::string CheckAuthored() const { return {}; }

    // --- Lifecycle hooks ---
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // --- Application notices ---
    virtual void OnApplicationPause(bool /*isInBackground*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    SceneObject& GetSceneObject() const { return *m_Owner; }
    // The scene the component lives in; nullptr on a template.
    Scene* GetScene() const;

    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool isEnabled);
    // A sleeping component skips Update and LateUpdate until it is woken; it stays enabled and
    // everything else goes on (its routines, the notices, being found). For a component whose step
    // would change nothing until something it listens to happens.
    bool IsSleeping() const { return m_IsSleeping; }
    void SetSleeping(bool isSleeping);
    bool IsActiveAndEnabled() const;
    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }

    // --- Routines ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* m_Owner = nullptr;
    bool m_IsEnabled = true;
    bool m_IsSleeping = false;
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_IsDestroyed = false;   // OnDestroy has run; the memory goes with its object or at frame end
    FrameHooks m_FrameHooks = 0;  // GetFrameHooks(), kept by the scene at registration
    size_t m_SceneIndex = 0;      // place in the scene's component list
    uint64_t m_Sequence = 0;      // creation order in the scene, from 1; 0 until registered
};

}  // namespace engine
