#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frame times are sums of steps in double; a wait of exactly N steps must not slip a frame to rounding.
constexpr double kWakeTolerance = 1e-7;

}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    suspendFrame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    waitKind = WaitKind::ScaledSeconds;
    suspendFrame = Time::FrameCount();
    wakeAt = Time::TimeSinceStart() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds wait) {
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

RoutineScheduler::~RoutineScheduler() { Clear(); }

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
        case Routine::WaitKind::NextFrame: return true;
        case Routine::WaitKind::ScaledSeconds: return Time::TimeSinceStart() + kWakeTolerance >= promise.wakeAt;
        case Routine::WaitKind::RealSeconds: return Time::RealTimeSinceStartup() + kWakeTolerance >= promise.wakeAt;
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
    return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                             [](const Entry& entry) { return !entry.isStopped; }));
}

}  // namespace engine
