#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace detail {
constinit HandleSlots g_HandleSlots;
}  // namespace detail

namespace {

using Slot = detail::HandleSlot;

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is always none
    std::vector<uint32_t> freeSlots;

    HandleTable() { Publish(); }
    // Object::Resolve reads the slots through detail::g_HandleSlots; it follows every growth.
    void Publish() { detail::g_HandleSlots = {slots.data(), static_cast<uint32_t>(slots.size())}; }

    Handle Allocate(Object* target) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
            Publish();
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

}  // namespace engine
