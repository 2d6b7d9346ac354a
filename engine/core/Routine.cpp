#include "engine/core/Routine.h"

#include <algorithm>
#include <cassert>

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
    const size_t index = m_Entries.size();
    m_Entries.push_back({coroutine, Ref<Component>(&owner), id, false, false});
    // The first stretch runs now (it may start others after it); one that finishes in it leaves no trace.
    if (Resume(index)) {
        Enqueue(m_Entries[index]);
    } else if (m_TickDepth == 0) {
        Compact();
    }
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.IsNone()) return;
    if (Entry* entry = Find(handle.id)) MarkStopped(*entry);
    if (m_TickDepth == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (Entry& entry : m_Entries) {
        if (entry.owner.Get() == &owner) MarkStopped(entry);
    }
    if (m_TickDepth == 0) Compact();
}

void RoutineScheduler::StopInactive() {
    for (Entry& entry : m_Entries) {
        const Component* owner = entry.owner.Get();
        if (!owner || !owner->GetSceneObject().IsActiveInHierarchy()) MarkStopped(entry);
    }
    if (m_TickDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = handle.IsNone() ? nullptr : Find(handle.id);
    return entry && !entry->isStopped && !entry->coroutine.done();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) {
    const auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), id,
                                        [](const Entry& entry, uint32_t wanted) { return entry.id < wanted; });
    return found != m_Entries.end() && found->id == id ? &*found : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

void RoutineScheduler::Enqueue(const Entry& entry) {
    const Routine::promise_type& promise = entry.coroutine.promise();
    switch (promise.waitKind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            m_NextFrame.push_back(entry.id);
            return;
        case Routine::WaitKind::ScaledSeconds:
            Push(m_ScaledWakes, {promise.wakeAt, entry.id});
            return;
        case Routine::WaitKind::RealSeconds:
            Push(m_RealWakes, {promise.wakeAt, entry.id});
            return;
    }
}

// A routine stopped while it waits leaves its wake behind until it falls due; when those outnumber
// the routines, they go, so a queue never grows past twice what runs at once.
void RoutineScheduler::Push(std::vector<Wake>& wakes, Wake wake) {
    if (wakes.size() >= 2 * m_Entries.size() + 8) {
        std::erase_if(wakes, [this](const Wake& queued) {
            const Entry* entry = Find(queued.id);
            return !entry || entry->isStopped;
        });
        std::make_heap(wakes.begin(), wakes.end(), LaterWake{});
    }
    wakes.push_back(wake);
    std::push_heap(wakes.begin(), wakes.end(), LaterWake{});
}

// A wait never ends in the frame it began (a wait of 0 seconds waits one frame).
void RoutineScheduler::TakeDue(std::vector<Wake>& wakes, double nowSeconds) {
    const int64_t frame = Time::FrameCount();
    m_NotYet.clear();
    while (!wakes.empty() && nowSeconds + kWakeTolerance >= wakes.front().atSeconds) {
        std::pop_heap(wakes.begin(), wakes.end(), LaterWake{});
        const Wake wake = wakes.back();
        wakes.pop_back();
        const Entry* entry = Find(wake.id);
        if (!entry || entry->isStopped) continue;
        if (entry->coroutine.promise().suspendFrame < frame) {
            m_Ready.push_back({wake.id, static_cast<uint32_t>(entry - m_Entries.data())});
        } else {
            m_NotYet.push_back(wake);
        }
    }
    for (const Wake& wake : m_NotYet) Push(wakes, wake);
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
    if (coroutine.done()) MarkStopped(entry);
    return !entry.isStopped;
}

void RoutineScheduler::Tick() {
    ++m_TickDepth;
    // Everything due now is gathered before anything resumes: routines started or suspended again
    // during this tick wait for the next one.
    const int64_t frame = Time::FrameCount();
    m_Ready.clear();
    size_t kept = 0;
    for (const uint32_t id : m_NextFrame) {
        const Entry* entry = Find(id);
        if (!entry || entry->isStopped) continue;
        if (entry->coroutine.promise().suspendFrame < frame) {
            m_Ready.push_back({id, static_cast<uint32_t>(entry - m_Entries.data())});
        } else {
            m_NextFrame[kept++] = id;
        }
    }
    m_NextFrame.resize(kept);
    TakeDue(m_ScaledWakes, Time::TimeSinceStart());
    TakeDue(m_RealWakes, Time::RealTimeSinceStartup());
    std::sort(m_Ready.begin(), m_Ready.end(), [](const Due& a, const Due& b) { return a.id < b.id; });

    // No entry is erased during a tick (Compact waits for its end), so the indexes hold.
    for (const Due& due : m_Ready) {
        Entry& entry = m_Entries[due.index];
        assert(entry.id == due.id);
        // Stopped by a routine resumed before it in this tick.
        if (entry.isStopped) continue;
        if (!entry.owner) {
            MarkStopped(entry);
            continue;
        }
        if (Resume(due.index)) Enqueue(m_Entries[due.index]);
    }
    --m_TickDepth;
    if (m_TickDepth == 0) Compact();
}

void RoutineScheduler::MarkStopped(Entry& entry) {
    entry.isStopped = true;
    m_HasStopped = true;
}

void RoutineScheduler::Compact() {
    if (!m_HasStopped) return;
    auto isOver = [](const Entry& entry) { return entry.isStopped && !entry.isRunning; };
    for (Entry& entry : m_Entries) {
        if (isOver(entry)) entry.coroutine.destroy();
    }
    std::erase_if(m_Entries, isOver);
    // Outside a tick no routine is running, so nothing stopped is left.
    m_HasStopped = false;
}

void RoutineScheduler::Clear() {
    for (Entry& entry : m_Entries) MarkStopped(entry);
    if (m_TickDepth == 0) {
        Compact();
        m_NextFrame.clear();
        m_ScaledWakes.clear();
        m_RealWakes.clear();
    }
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& entry) { return !entry.isStopped; }));
}

}  // namespace engine
