// Everything that lives in a scene (scene objects and components) is an Object with a handle. A
// Ref<T> keeps the handle, not the pointer, so it reads as none once its target is gone: a slot map
// whose generation changes when a slot is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const Handle&) const = default;
};

class Object;

namespace detail {
// The handle table's slots (Object.cpp), seen here so that resolving a handle, which every Ref does
// on every read, is inlined: a bounds test and a generation test.
struct HandleSlot {
    Object* target = nullptr;
    uint32_t generation = 1;
};
struct HandleSlots {
    const HandleSlot* data = nullptr;
    uint32_t count = 0;
};
extern constinit HandleSlots g_HandleSlots;
}  // namespace detail

class Object {
public:
    Object();
    // A copy is a new object with a handle of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle GetHandle() const { return m_Handle; }
    // The live object behind a handle, or nullptr. A slot's generation is never 0, so neither is the
    // unused slot 0's: a zero handle resolves to none.
    static Object* Resolve(Handle handle) {
        if (handle.index >= detail::g_HandleSlots.count) return nullptr;
        const detail::HandleSlot& slot = detail::g_HandleSlots.data[handle.index];
        return slot.generation == handle.generation ? slot.target : nullptr;
    }

private:
    Handle m_Handle;
};

// Untyped base so that loaders and the template copier can set any reference.
class RefBase {
public:
    Handle GetHandle() const { return m_Handle; }
    void SetHandle(Handle handle) { m_Handle = handle; }
    Object* GetObject() const { return Object::Resolve(m_Handle); }

protected:
    Handle m_Handle;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { m_Handle = target ? target->GetHandle() : Handle{}; }
    template <class U>
    Ref(const Ref<U>& other) {
        static_assert(std::is_base_of_v<T, U>);
        m_Handle = other.GetHandle();
    }

    // The target, or nullptr when none was set or it has been destroyed.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
};

// A reference to whatever object implements the interface I: how a lower layer authors a link to a
// component it cannot name (a layer above implements I). Reads as none once the target is gone,
// like Ref, and a loader accepts only a target that implements I.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    template <class T>
    requires std::is_base_of_v<Object, T> && std::is_base_of_v<I, T> InterfaceRef(T* target) : m_Ref(target) {}

    I* Get() const { return dynamic_cast<I*>(m_Ref.Get()); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    Ref<Object> m_Ref;
};

}  // namespace engine
