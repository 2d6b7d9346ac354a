/*
 * Builds, steps and tears down a tree of objects together with a flat list of their components. A
 * copied component is cloned, has its references remapped, is registered with a sequence number,
 * awoken and queued for Start; once started it enters the sorted lists that the frame steps walk.
 * Those sequence numbers order the hook lists and are never reused, so a component that leaves a
 * list comes back to its old place. Destroy only queues: hooks, routines and list slots are
 * released in the flush, before the memory is. Callbacks may change the lists being walked, hence
 * the loops by index and the version counter.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CopyMap.h"

namespace engine {

namespace {

// Destroyed components leave holes in the scene's list; sweeping them costs a pass over the whole
// list, so it waits until they are a quarter of it (and at least this many).
constexpr size_t kMinHolesToCompact = 64;

}  // namespace

// Shared by all the templates of one copy operation. The raw component pointers stay good while
// their objects are moved into the scene, because each component lives on the heap behind its own
// unique_ptr.
struct Scene::CopyContext {
    CopyMap copies;
    std::vector<Component*> components;
};

Scene::Scene() = default;

Scene::~Scene() {
    // Unloading the last scene destroys everything, survivors included.
    for (auto& root : m_Roots) root->m_SurvivesSceneLoad = false;
    DestroyAllButSurvivors();
    m_Routines.Clear();
}

// --- Objects ---

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    assert(!parent || parent->m_Scene == this);
    if (parent) return parent->CreateChild(std::move(name));
    auto object = std::make_unique<SceneObject>(std::move(name));
    object->m_Scene = this;
    m_Roots.push_back(std::move(object));
    // `object` was moved from above, so the reference has to come from the list.
    return *m_Roots.back();
}

// Only builds the copy: nothing is registered or awoken, and references still point at the
// template. The caller must remap, place, register and awake, in that order.
std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& prototype, SceneObject* parent, CopyContext& context) {
    auto copy = std::make_unique<SceneObject>(prototype.m_Name);
    copy->m_Tag = prototype.m_Tag;
    copy->m_Layer = prototype.m_Layer;
    copy->m_IsActive = prototype.m_IsActive;
    // Parents are copied before their children, so the parent's flag is already final here. An
    // active template placed under an inactive parent comes out inactive in the hierarchy.
    copy->m_IsActiveInHierarchy = copy->m_IsActive && (!parent || parent->m_IsActiveInHierarchy);
    copy->m_LocalPosition = prototype.m_LocalPosition;
    copy->m_LocalRotation = prototype.m_LocalRotation;
    copy->m_LocalScale = prototype.m_LocalScale;
    copy->m_Scene = this;
    copy->m_Parent = parent;
    context.copies.Add(prototype, *copy);
    for (const auto& original : prototype.m_Components) {
        std::unique_ptr<Component> clone = original->Clone();
        clone->m_Owner = copy.get();
        context.copies.Add(*original, *clone);
        // An object's own components come before those of its children. Register hands out
        // sequence numbers in this order, so it also becomes the order of Update.
        context.components.push_back(clone.get());
        copy->m_Components.push_back(std::move(clone));
    }
    for (const auto& child : prototype.m_Children) {
        copy->m_Children.push_back(CopyTree(*child, copy.get(), context));
    }
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& prototype, SceneObject* parent) {
    assert(!parent || parent->m_Scene == this);
    CopyContext context;
    std::unique_ptr<SceneObject> copy = CopyTree(prototype, parent, context);
    // Has to wait for the whole tree: a component may refer to an object that is copied after it.
    for (Component* component : context.components) context.copies.RemapReferences(*component);

    // Moving the unique_ptr leaves the object where it is, so this reference outlives the move.
    // The copy is attached only once it is complete, so a parent inside the template itself does
    // not make the copying recurse into its own result.
    SceneObject& placed = *copy;
    (parent ? parent->m_Children : m_Roots).push_back(std::move(copy));
    for (Component* component : context.components) Register(*component);
    AwakeTree(placed);
    return placed;
}

std::vector<SceneObject*> Scene::InstantiateAll(std::span<const SceneObject* const> prototypes) {
    // One context for all templates is what lets a reference from one template into another find
    // its copy.
    CopyContext context;
    std::vector<std::unique_ptr<SceneObject>> copies;
    for (const SceneObject* prototype : prototypes) copies.push_back(CopyTree(*prototype, nullptr, context));
    for (Component* component : context.components) context.copies.RemapReferences(*component);

    std::vector<SceneObject*> placed;
    for (auto& copy : copies) {
        placed.push_back(copy.get());
        m_Roots.push_back(std::move(copy));
    }
    // Every component exists before the first one is awoken.
    for (Component* component : context.components) Register(*component);
    for (SceneObject* object : placed) AwakeTree(*object);
    return placed;
}

void Scene::Destroy(SceneObject& object) {
    assert(object.m_Scene == this);
    // The flag keeps an object from being queued twice, and also ignores requests for objects
    // whose tree is already being destroyed.
    if (object.m_IsPendingDestroy) return;
    object.m_IsPendingDestroy = true;
    m_PendingObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    assert(component.GetScene() == this);
    // Components have no pending flag, so the same one may be queued twice; the flush skips
    // entries whose Ref has become empty.
    m_PendingComponents.emplace_back(&component);
}

void Scene::FlushDestroyed() {
    // Destroying may ask for more destruction (an OnDestroy that destroys another object).
    for (size_t i = 0; i < m_PendingObjects.size(); ++i) {
        if (SceneObject* object = m_PendingObjects[i].Get()) {
            // Every OnDestroy of the tree runs while all its objects still exist; memory is freed
            // only by the next call.
            DestroyNow(*object);
            DetachAndDelete(*object);
        }
    }
    for (size_t i = 0; i < m_PendingComponents.size(); ++i) {
        Component* component = m_PendingComponents[i].Get();
        if (!component) continue;
        DestroyComponentNow(*component);
        auto& list = component->m_Owner->m_Components;
        std::erase_if(list, [component](const auto& owned) { return owned.get() == component; });
    }
    m_PendingObjects.clear();
    m_PendingComponents.clear();
    // With 300 slots, 64 holes are not enough (256 < 300) but 75 are. With 200 slots, 50 would
    // make a quarter, yet the minimum of 64 still holds the sweep back.
    if (m_ComponentHoles >= kMinHolesToCompact && m_ComponentHoles * 4 >= m_Components.size()) CompactComponents();
}

void Scene::DestroyAllButSurvivors() {
    // The index moves on only past a survivor, since erasing brings the next root to `i`. Roots
    // that an OnDestroy creates are appended and so are reached as well.
    for (size_t i = 0; i < m_Roots.size();) {
        SceneObject& root = *m_Roots[i];
        if (root.m_SurvivesSceneLoad) {
            ++i;
            continue;
        }
        DestroyNow(root);
        m_Roots.erase(m_Roots.begin() + static_cast<std::ptrdiff_t>(i));
    }
    FlushDestroyed();
    m_StartQueue.clear();
    m_Routines.StopInactive();
}

void Scene::MarkSurvivesLoad(SceneObject& root) {
    assert(root.m_Scene == this);
    // Only roots survive; a child goes with its parent.
    if (root.m_Parent) root.SetParent(nullptr);
    root.m_SurvivesSceneLoad = true;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    std::vector<const SceneObject*> open;
    // Pushed in reverse so that the first root is popped first. With roots A (child B) and C the
    // visits go A, B, C. Inactive objects are found too, unlike in the component searches.
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it) open.push_back(it->get());
    while (!open.empty()) {
        const SceneObject* object = open.back();
        open.pop_back();
        if (object->m_Name == name && !object->m_IsPendingDestroy) return const_cast<SceneObject*>(object);
        for (auto it = object->m_Children.rbegin(); it != object->m_Children.rend(); ++it) open.push_back(it->get());
    }
    return nullptr;
}

// --- Components ---

bool Scene::IsFindable(const Component& component) {
    // A component queued for destruction can still be found until the flush sets m_IsDestroyed.
    return !component.m_IsDestroyed && component.m_Owner->IsActiveInHierarchy();
}

void Scene::Register(Component& component) {
    component.m_SceneIndex = m_Components.size();
    // Numbering starts at 1, so 0 can mean "not registered" in RefreshFrameHooks.
    component.m_Sequence = m_NextSequence++;
    component.m_FrameHooks = component.GetFrameHooks();
    if (component.m_FrameHooks & c_UpdateHook) m_Updaters.Join();
    if (component.m_FrameHooks & c_LateUpdateHook) m_LateUpdaters.Join();
    m_Components.push_back(&component);
    RefreshFrameHooks(component);
}

// Works out the wanted state from scratch, and Add and Remove both accept a component already in
// that state, so an extra call does no harm. It must run after the flag that changed has been
// written.
void Scene::RefreshFrameHooks(Component& component) {
    if (component.m_Sequence == 0) return;  // not registered yet (a copy being made)
    const bool isStepped = component.m_DidStart && component.m_IsEnabled && !component.m_IsSleeping &&
                           !component.m_IsDestroyed && component.m_Owner->m_IsActiveInHierarchy;
    if (component.m_FrameHooks & c_UpdateHook) {
        isStepped ? m_Updaters.Add(component) : m_Updaters.Remove(component);
    }
    if (component.m_FrameHooks & c_LateUpdateHook) {
        isStepped ? m_LateUpdaters.Add(component) : m_LateUpdaters.Remove(component);
    }
}

// --- Hook lists ---

namespace {

// Gives the first entry whose sequence is not below the wanted one, so callers must check for an
// exact match. In 2, 5, 9 a search for 5 finds 5, for 6 finds 9, and for 10 the end.
template <class Entries>
auto FindSequence(Entries& entries, uint64_t sequence) {
    return std::lower_bound(entries.begin(), entries.end(), sequence,
                            [](const auto& entry, uint64_t wanted) { return entry.sequence < wanted; });
}

}  // namespace

void Scene::HookList::Join() {
    ++members;
    // Doubling keeps a run of joins from reallocating each time: the ninth member of a list with
    // room for 8 reserves 16. The max covers the first join, when the capacity is 0.
    if (entries.capacity() < members) entries.reserve(std::max(members, 2 * entries.capacity()));
}

void Scene::HookList::Add(Component& component) {
    // New components come last, so the common case is an append.
    if (entries.empty() || entries.back().sequence < component.m_Sequence) {
        // No entry moves its index, so `version` stays. Run reads the size again each turn and can
        // still reach the new entry.
        entries.push_back({component.m_Sequence, &component});
        return;
    }
    const auto found = FindSequence(entries, component.m_Sequence);
    if (found != entries.end() && found->sequence == component.m_Sequence) {
        // The component returns to the blank it left, or was never gone; nothing shifts in either
        // case.
        if (!found->component) --blanks;
        found->component = &component;
        return;
    }
    // Keeps the sequences sorted, which the binary searches and the early break in Run rely on.
    // Later entries shift by one, so a walk in progress must learn of it through `version`.
    entries.insert(found, {component.m_Sequence, &component});
    ++version;
}

void Scene::HookList::Remove(const Component& component) {
    const auto found = FindSequence(entries, component.m_Sequence);
    // Leaving when the entry is already blank keeps `blanks` from counting it twice.
    if (found == entries.end() || found->sequence != component.m_Sequence || !found->component) return;
    found->component = nullptr;
    ++blanks;
    // Outside a walk blanks may fill up to half the list: of 10 entries, 5 blanks stay and the
    // sixth triggers the sweep.
    if (walkDepth == 0 && blanks * 2 > entries.size()) SweepBlanks();
}

template <class Hook>
void Scene::HookList::Run(uint64_t sequenceEnd, Hook hook) {
    ++walkDepth;
    uint64_t seenVersion = version;
    for (size_t i = 0; i < entries.size();) {
        // A copy, because the hook may insert entries and so move or reallocate the vector.
        const Entry entry = entries[i];
        if (entry.sequence >= sequenceEnd) break;
        if (!entry.component) {
            ++i;
            continue;
        }
        assert(entry.component->DidStart() && entry.component->IsActiveAndEnabled() && !entry.component->IsSleeping());
        hook(*entry.component);
        if (version == seenVersion) {
            ++i;
            continue;
        }
        // Something was inserted: go on after the entry just run, wherever it is now.
        seenVersion = version;
        // Say 5 has just run in 2, 5, 9 and its hook inserted 3. The list is now 2, 3, 5, 9 and
        // the walk goes on at 9: 5 does not run twice, and 3 has missed its turn. An inserted 7
        // would still run in this walk.
        i = static_cast<size_t>(
            std::upper_bound(entries.begin(), entries.end(), entry.sequence,
                             [](uint64_t wanted, const Entry& listed) { return wanted < listed.sequence; }) -
            entries.begin());
    }
    // Walks can nest, so only the outermost one may sweep.
    if (--walkDepth == 0 && blanks > 0) SweepBlanks();
}

// Call only with walkDepth at 0: erasing shifts entries to lower indexes.
void Scene::HookList::SweepBlanks() {
    std::erase_if(entries, [](const Entry& entry) { return entry.component == nullptr; });
    blanks = 0;
    ++version;
}

void Scene::AwakeComponent(Component& component) {
    if (component.m_DidAwake || component.m_IsDestroyed) return;
    // Set before the call, so an Awake that leads back to this component does not awake it again.
    component.m_DidAwake = true;
    component.Awake();
    // Queued after its Awake returns, so components created and awoken inside that Awake get their
    // Start first.
    m_StartQueue.emplace_back(&component);
}

void Scene::AwakeTree(SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    // By index: an Awake may add components or children.
    for (size_t i = 0; i < object.m_Components.size(); ++i) AwakeComponent(*object.m_Components[i]);
    for (size_t i = 0; i < object.m_Children.size(); ++i) AwakeTree(*object.m_Children[i]);
}

void Scene::OnActivated(SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    AwakeTree(object);
    // Awoken earlier but never started (it was inactive or disabled at its first chance). Recursive
    // rather than with a list of open objects: objects are shown again inside per-frame steps (a
    // teleported agent), which allocate nothing. Children go last first, as they always have.
    auto queueUnstarted = [this](auto& self, SceneObject& current) -> void {
        // The object's own flag is enough: the top was checked against the hierarchy, and the
        // recursion goes down only through active objects.
        if (!current.m_IsActive) return;
        for (auto& component : current.m_Components) {
            // Components that AwakeTree has just queued are queued here a second time; RunFrame
            // passes over the repeat because m_DidStart is set by then.
            if (component->m_DidAwake && !component->m_DidStart) m_StartQueue.emplace_back(component.get());
        }
        for (auto child = current.m_Children.rbegin(); child != current.m_Children.rend(); ++child) {
            self(self, **child);
        }
    };
    queueUnstarted(queueUnstarted, object);
}

void Scene::OnDeactivated() {
    // Checks every routine in the scene by its owner's state, so the hierarchy flags must be up to
    // date before this call. The routines end for good and do not resume on reactivation.
    m_Routines.StopInactive();
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.m_IsDestroyed) return;
    // Set first, to stop a second pass through here from OnDestroy and because RefreshFrameHooks
    // reads it to take the component off the lists.
    component.m_IsDestroyed = true;
    if (component.m_DidAwake) component.OnDestroy();
    // After OnDestroy, so that routines started there are stopped as well.
    m_Routines.StopAllOf(component);
    RefreshFrameHooks(component);
    if (component.m_FrameHooks & c_UpdateHook) m_Updaters.Leave();
    if (component.m_FrameHooks & c_LateUpdateHook) m_LateUpdaters.Leave();
    // Blanked rather than erased, so every other component's m_SceneIndex stays right.
    m_Components[component.m_SceneIndex] = nullptr;
    ++m_ComponentHoles;
}

void Scene::DestroyNow(SceneObject& object) {
    object.m_IsPendingDestroy = true;
    // Children go before the object's own components, so a parent's OnDestroy runs after those of
    // its children.
    for (size_t i = 0; i < object.m_Children.size(); ++i) DestroyNow(*object.m_Children[i]);
    for (size_t i = 0; i < object.m_Components.size(); ++i) DestroyComponentNow(*object.m_Components[i]);
}

void Scene::DetachAndDelete(SceneObject& object) {
    auto& siblings = object.m_Parent ? object.m_Parent->m_Children : m_Roots;
    // Erasing the owning pointer deletes the object and all below it; `object` must not be used
    // afterwards.
    std::erase_if(siblings, [&object](const auto& sibling) { return sibling.get() == &object; });
}

void Scene::CompactComponents() {
    size_t kept = 0;
    for (Component* component : m_Components) {
        if (!component) continue;
        component->m_SceneIndex = kept;
        // Writing in place is fine, as `kept` never gets ahead of the slot being read. A, null, B
        // becomes A, B, with B's index going from 2 to 1.
        m_Components[kept++] = component;
    }
    m_Components.resize(kept);
    m_ComponentHoles = 0;
}

// --- Frames ---

void Scene::RunFrame() {
    m_IsInFrame = true;
    // Start: by index, since a Start may create components that then start in this frame too.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* component = m_StartQueue[i].Get();
        // A component skipped here loses its place when the queue is cleared; OnActivated queues
        // it again when its object is next shown.
        if (!component || component->m_DidStart || !component->IsActiveAndEnabled()) continue;
        component->m_DidStart = true;
        // Needs m_DidStart already set, or the component would stay off the lists.
        RefreshFrameHooks(*component);
        component->Start();
    }
    m_StartQueue.clear();

    // Components added during a step wait for the next frame's Start.
    const uint64_t sequenceEnd = m_NextSequence;
    // The bound is the next number to be given out: if that is 41, components 1 to 40 may run. It
    // is read after the Start loop, so components created and started there are included.
    m_Updaters.Run(sequenceEnd, [](Component& component) { component.Update(); });
    m_Routines.Tick();
    m_LateUpdaters.Run(sequenceEnd, [](Component& component) { component.LateUpdate(); });
    // Until this point an object passed to Destroy keeps its place in the hook lists, so it still
    // gets the LateUpdate of this frame.
    FlushDestroyed();
    m_IsInFrame = false;
}

// --- Application notices ---

// Components created by a notice's handler hear the next notice, not this one.
template <class Notice>
void Scene::Broadcast(Notice notice) {
    const size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i) {
        // Having been awoken is enough; a component that has not started yet, or is sleeping, is
        // told too.
        if (Component* component = m_Components[i];
            component && component->m_DidAwake && component->IsActiveAndEnabled())
            notice(*component);
    }
}

void Scene::BroadcastPause(bool isInBackground) {
    Broadcast([isInBackground](Component& component) { component.OnApplicationPause(isInBackground); });
}

void Scene::BroadcastFocus(bool hasFocus) {
    Broadcast([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void Scene::BroadcastQuit() {
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace engine
