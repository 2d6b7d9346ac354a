/*
 * Replaces the global new and delete of the whole program so that calls of new can be counted
 * during a scope. Each form of new goes through Allocate or AllocateAligned, which raise one
 * shared count while the flag is up; the throwing forms then pass the result through OrThrow,
 * while the nothrow forms return null on failure. Each form of delete ends in free, which accepts
 * memory from both malloc and aligned_alloc. The flag and the count are global, so allocations of
 * every thread are counted and two counters must not overlap.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both are constant-initialised, so a new that runs during the start-up of other static objects
// already finds valid values.
std::atomic<bool> g_IsCounting{false};
std::atomic<long> g_Count{0};

void* Allocate(std::size_t size) {
    if (g_IsCounting.load(std::memory_order_relaxed)) g_Count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which OrThrow would take for a failure, so an empty request asks
    // for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (g_IsCounting.load(std::memory_order_relaxed)) g_Count.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // Size 40 with alignment 32 rounds up to 64. Size 0 rounds to 0 and takes one whole alignment
    // unit instead.
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* OrThrow(void* memory) {
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

namespace testsupport {

AllocationCounter::AllocationCounter() {
    // The count is cleared before the flag goes up; the other way round, an allocation between the
    // two steps would be lost.
    g_Count.store(0);
    g_IsCounting.store(true);
}

AllocationCounter::~AllocationCounter() {
    g_IsCounting.store(false);
}

long AllocationCounter::Count() const {
    return g_Count.load();
}

}  // namespace testsupport

// --- The replaced global operators ---

void* operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
