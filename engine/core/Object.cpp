#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is always none
    std::vector<uint32_t> freeSlots;

    Handle Allocate(Object* target) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].target = target;
        return {index, slots[index].generation};
    }

    void Release(Handle handle) {
        Slot& slot = slots[handle.index];
        slot.target = nullptr;
        // Skip 0 on wrap-around: it means "no object".
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots.push_back(handle.index);
    }

    Object* Resolve(Handle handle) const {
        if (handle.generation == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.target : nullptr;
    }
};

// Never destroyed: objects still alive at process exit (a scene torn down by a static's destructor)
// release their handles after every other static may be gone.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

}  // namespace

Object::Object() : m_Handle(Table().Allocate(this)) {}

Object::Object(const Object&) : m_Handle(Table().Allocate(this)) {}

Object::~Object() {
    Table().Release(m_Handle);
}

Object* Object::Resolve(Handle handle) {
    return Table().Resolve(handle);
}

}  // namespace engine
