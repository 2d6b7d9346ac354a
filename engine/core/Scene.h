// The live world: root objects, the list of every component for the frame steps, the routines and
// the objects waiting to be destroyed. There is one scene at a time (SceneManager swaps its content);
// objects marked to survive a load stay when the next scene's content arrives.
//
// Order of one frame (RunFrame):
//   1. Start of every component that has not started yet (in creation order),
//   2. Update of every component (in creation order),
//   3. routines whose wait is over,
//   4. LateUpdate of every component (in creation order),
//   5. destruction of everything Destroy was asked for during the frame.
// Steps 2 and 4 walk only the components that override the hook and are started, enabled, awake
// (not sleeping) and on an active object: the scene keeps one list per hook, right through adds,
// start, destruction, enabling, sleeping and activation changes, so a frame costs what updates, not
// what the scene holds.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- Objects ---
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Copies a template with its children and components under `parent` (nullptr: a root). References
    // that point inside the template are moved to the copy; others keep their target. The copies are
    // created first and then awoken, like a scene load.
    SceneObject& Instantiate(const SceneObject& prototype, SceneObject* parent = nullptr);
    // The same for several templates at once, remapping references between them too (a scene load).
    std::vector<SceneObject*> InstantiateAll(std::span<const SceneObject* const> prototypes);

    // Takes effect at the end of the frame, or at FlushDestroyed for tools that run no frames.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void FlushDestroyed();
    // Destroys every root that is not marked to survive scene loads, at once.
    void DestroyAllButSurvivors();
    // Keeps a root object (and everything under it) when the next scene loads.
    void MarkSurvivesLoad(SceneObject& root);

    size_t GetRootCount() const { return m_Roots.size(); }
    SceneObject& GetRoot(size_t index) const { return *m_Roots[index]; }
    // The first live object with that name, searching depth first from the roots.
    SceneObject* FindObject(std::string_view name) const;

    // --- Components ---
    // The first live component of type T on an active object, in creation order.
    template <class T>
    T* FindFirst() const {
        for (Component* component : m_Components) {
            if (component && IsFindable(*component)) {
                if (auto* typed = dynamic_cast<T*>(component)) return typed;
            }
        }
        return nullptr;
    }
    // The same, skipping disabled components: the scene's main camera or light.
    template <class T>
    T* FindFirstEnabled() const {
        for (Component* component : m_Components) {
            if (component && component->IsEnabled() && IsFindable(*component)) {
                if (auto* typed = dynamic_cast<T*>(component)) return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    void FindAll(std::vector<T*>& found) const {
        for (Component* component : m_Components) {
            if (component && IsFindable(*component)) {
                if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
            }
        }
    }
    template <class T>
    int Count() const {
        int count = 0;
        for (Component* component : m_Components) {
            if (component && IsFindable(*component) && dynamic_cast<T*>(component)) ++count;
        }
        return count;
    }

    // --- Frames ---
    void RunFrame();
    bool IsInFrame() const { return m_IsInFrame; }
    RoutineScheduler& GetRoutines() { return m_Routines; }

    // --- Application notices, to every active component ---
    void BroadcastPause(bool isInBackground);
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();

private:
    template <class Notice>
    void Broadcast(Notice notice);

    friend class SceneObject;
    friend class Component;
    struct CopyContext;

    // The components that run one per-frame hook, in creation order. An entry leaving the list is
    // blanked (its sequence kept) and the blanks are swept when no step walks the list, so a step
    // never sees an entry move under it except by an insertion, which `version` counts.
    struct HookList {
        struct Entry {
            uint64_t sequence;
            Component* component;  // nullptr: left
        };
        std::vector<Entry> entries;
        uint64_t version = 0;
        size_t blanks = 0;
        int walkDepth = 0;
        // Live components with the hook, stepped or not: the room kept for entries, so that waking,
        // enabling or showing them again inside a frame allocates nothing.
        size_t members = 0;

        // A component with the hook joined the scene or left it.
        void Join();
        void Leave() { --members; }
        void Add(Component& component);
        void Remove(const Component& component);
        // Runs `hook` on every started entry created before `sequenceEnd`, in order, through changes.
        template <class Hook>
        void Run(uint64_t sequenceEnd, Hook hook);
        void SweepBlanks();
    };

    std::unique_ptr<SceneObject> CopyTree(const SceneObject& prototype, SceneObject* parent, CopyContext& context);

    static bool IsFindable(const Component& component);
    void Register(Component& component);
    // Puts the component in or out of the hook lists after its enabled, destroyed or active state changed.
    void RefreshFrameHooks(Component& component);
    void RegisterTree(SceneObject& object);
    // Awake for every component of the tree whose object is active, then queue it for Start.
    void AwakeTree(SceneObject& object);
    void AwakeComponent(Component& component);
    // The tree became active: awake what never was, queue for Start what never started.
    void OnActivated(SceneObject& object);
    void OnDeactivated();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void CompactComponents();
    void DetachAndDelete(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> m_Roots;
    std::vector<Component*> m_Components;  // creation order; nullptr where one was destroyed
    size_t m_ComponentHoles = 0;           // the nullptrs in m_Components
    uint64_t m_NextSequence = 1;
    HookList m_Updaters;
    HookList m_LateUpdaters;
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<SceneObject>> m_PendingObjects;
    std::vector<Ref<Component>> m_PendingComponents;
    RoutineScheduler m_Routines;
    bool m_IsInFrame = false;
};

}  // namespace engine
