#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#if defined(__SANITIZE_ADDRESS__)
#define CINEMA_ROUTINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CINEMA_ROUTINE_ASAN 1
#endif
#endif
#ifdef CINEMA_ROUTINE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Frame times are sums of steps in double; a wait of exactly N steps must not slip a frame to rounding.
constexpr double kWakeTolerance = 1e-7;

// --- Frame pool ---
// Coroutine frames are recycled by size class (multiples of kFrameGranule) on free lists that are never
// given back: their size is bounded by the most routines ever alive at once. Main thread only, like
// every routine. Frames larger than the biggest class go to the global heap.
constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kFrameClassCount = 32;

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame** FreeLists() {
    // Never destroyed, so frames freed by static destructors at exit still find their list.
    static FreeFrame** lists = new FreeFrame*[kFrameClassCount]();
    return lists;
}

#ifdef CINEMA_ROUTINE_ASAN
// A pooled frame stays poisoned while it is free (all but its link), so a use after the routine ended
// is still caught.
void PoisonFreeFrame(void* frame, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(frame) + sizeof(FreeFrame), size - sizeof(FreeFrame));
}
void UnpoisonFrame(void* frame, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(frame, size);
}
#else
void PoisonFreeFrame(void*, std::size_t) {}
void UnpoisonFrame(void*, std::size_t) {}
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = (size + kFrameGranule - 1) / kFrameGranule;
    if (sizeClass == 0 || sizeClass > kFrameClassCount) return ::operator new(size);
    FreeFrame*& head = FreeLists()[sizeClass - 1];
    const std::size_t blockSize = sizeClass * kFrameGranule;
    if (!head) return ::operator new(blockSize);
    FreeFrame* frame = head;
    head = frame->next;
    UnpoisonFrame(frame, blockSize);
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + kFrameGranule - 1) / kFrameGranule;
    if (sizeClass == 0 || sizeClass > kFrameClassCount) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = FreeLists()[sizeClass - 1];
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = head;
    head = freed;
    PoisonFreeFrame(frame, sizeClass * kFrameGranule);
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    suspendFrame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    waitKind = WaitKind::ScaledSeconds;
    suspendFrame = Time::FrameCount();
    wakeAt = Time::TimeSinceStart() + wait.seconds;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitRealSeconds wait) {
    waitKind = WaitKind::RealSeconds;
    suspendFrame = Time::FrameCount();
    wakeAt = Time::RealTimeSinceStartup() + wait.seconds;
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Coroutine) m_Coroutine.destroy();
        m_Coroutine = std::exchange(other.m_Coroutine, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Coroutine) m_Coroutine.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::CoroutineHandle coroutine = routine.Release();
    if (!coroutine) return {};
    const uint32_t id = ++m_LastId;
    m_Entries.push_back({coroutine, Ref<Component>(&owner), id, false, false});
    // The first stretch runs now; a routine that finishes in it leaves no trace.
    if (!Resume(m_Entries.size() - 1) && m_TickDepth == 0) Compact();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.IsNone()) return;
    for (Entry& entry : m_Entries) {
        if (entry.id == handle.id) entry.isStopped = true;
    }
    if (m_TickDepth == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (Entry& entry : m_Entries) {
        if (entry.owner.Get() == &owner) entry.isStopped = true;
    }
    if (m_TickDepth == 0) Compact();
}

void RoutineScheduler::StopInactive() {
    for (Entry& entry : m_Entries) {
        const Component* owner = entry.owner.Get();
        if (!owner || !owner->GetSceneObject().IsActiveInHierarchy()) entry.isStopped = true;
    }
    if (m_TickDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) {
        return entry.id == handle.id && !entry.isStopped && !entry.coroutine.done();
    });
}

bool RoutineScheduler::IsReady(const Routine::promise_type& promise) {
    if (Time::FrameCount() <= promise.suspendFrame) return false;
    switch (promise.waitKind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::ScaledSeconds:
            return Time::TimeSinceStart() + kWakeTolerance >= promise.wakeAt;
        case Routine::WaitKind::RealSeconds:
            return Time::RealTimeSinceStartup() + kWakeTolerance >= promise.wakeAt;
    }
    return true;
}

bool RoutineScheduler::Resume(size_t index) {
    // The routine may start others, which can move the entries: keep only the index across resume().
    Routine::CoroutineHandle coroutine = m_Entries[index].coroutine;
    m_Entries[index].isRunning = true;
    ++m_TickDepth;
    coroutine.resume();
    --m_TickDepth;
    Entry& entry = m_Entries[index];
    entry.isRunning = false;
    if (coroutine.done()) entry.isStopped = true;
    return !entry.isStopped;
}

void RoutineScheduler::Tick() {
    ++m_TickDepth;
    // Routines started during this tick wait for the next one.
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = m_Entries[i];
        if (entry.isStopped) continue;
        if (!entry.owner) {
            entry.isStopped = true;
            continue;
        }
        if (IsReady(entry.coroutine.promise())) Resume(i);
    }
    --m_TickDepth;
    if (m_TickDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    auto isOver = [](const Entry& entry) { return entry.isStopped && !entry.isRunning; };
    for (Entry& entry : m_Entries) {
        if (isOver(entry)) entry.coroutine.destroy();
    }
    std::erase_if(m_Entries, isOver);
}

void RoutineScheduler::Clear() {
    for (Entry& entry : m_Entries) entry.isStopped = true;
    if (m_TickDepth == 0) Compact();
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& entry) { return !entry.isStopped; }));
}

}  // namespace engine
