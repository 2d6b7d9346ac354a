// Timed routines: C++20 coroutines that a component starts and that wait for the next frame, for
// seconds of scaled game time or for seconds of real time.
//
//     engine::Routine Blink() {
//         while (true) {
//             Toggle();
//             co_await engine::WaitSeconds{0.5f};
//         }
//     }
//     m_Blink = StartRoutine(Blink());
//
// The first stretch runs at once inside StartRoutine. A routine stops when it returns, when its
// handle is stopped, or when its component is destroyed or its object deactivated. Waits resume after
// the per-frame steps and before the after-frame steps, never in the frame they began.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

// The library half of coroutines: the browser build's libc++ (13) has it only as the Coroutines TS.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

class Component;

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

class Routine {
public:
    enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0.0;
        int64_t suspendFrame = 0;

        // Frames come from a recycling pool (Routine.cpp): routines start inside per-frame steps (a
        // teleport, a payment), and those steps allocate nothing once the pool has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game logic never throws across a routine; reaching this is a programming error.
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(WaitSeconds wait);
        coro::suspend_always await_transform(WaitRealSeconds wait);
    };
    using CoroutineHandle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Coroutine(std::exchange(other.m_Coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    CoroutineHandle Release() { return std::exchange(m_Coroutine, {}); }

private:
    explicit Routine(CoroutineHandle coroutine) : m_Coroutine(coroutine) {}
    CoroutineHandle m_Coroutine;
};

// Names one started routine. Stopping a finished or already stopped routine does nothing.
struct RoutineHandle {
    uint32_t id = 0;
    bool IsNone() const { return id == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs the routines of one scene. Waiting routines sit in queues by what they wait for (the next
// frame, or a wake time on the scaled or the real clock, in time order), so a frame looks only at
// the routines whose wait is over; those then resume in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component& owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    // Stops every routine whose component is gone, disabled by its object, or deactivated.
    void StopInactive();
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over.
    void Tick();
    void Clear();
    size_t Count() const;

private:
    struct Entry {
        Routine::CoroutineHandle coroutine;
        Ref<Component> owner;
        uint32_t id;
        bool isStopped;
        bool isRunning;
    };
    // A routine waiting for a time; the queues are min-heaps on (time, id).
    struct Wake {
        double atSeconds;
        uint32_t id;
    };
    struct LaterWake {
        bool operator()(const Wake& a, const Wake& b) const {
            return a.atSeconds > b.atSeconds || (a.atSeconds == b.atSeconds && a.id > b.id);
        }
    };

    // The entry of `id`, or nullptr once it is gone (entries are kept in id order).
    Entry* Find(uint32_t id);
    const Entry* Find(uint32_t id) const;
    // Queues a suspended routine by what it now waits for.
    void Enqueue(const Entry& entry);
    void Push(std::vector<Wake>& wakes, Wake wake);
    // Moves the routines of `wakes` due by `nowSeconds` to m_Ready.
    void TakeDue(std::vector<Wake>& wakes, double nowSeconds);
    // Resumes entry `index`; false once the routine is over.
    bool Resume(size_t index);
    void MarkStopped(Entry& entry);
    void Compact();

    std::vector<Entry> m_Entries;  // in start order, which is id order
    std::vector<uint32_t> m_NextFrame;
    std::vector<Wake> m_ScaledWakes;
    std::vector<Wake> m_RealWakes;
    struct Due {
        uint32_t id;
        uint32_t index;  // in m_Entries, which keeps its indexes through a tick
    };
    std::vector<Due> m_Ready;    // scratch of Tick
    std::vector<Wake> m_NotYet;  // scratch of TakeDue: due, but suspended in this very frame
    uint32_t m_LastId = 0;
    int m_TickDepth = 0;
    bool m_HasStopped = false;  // an entry waits for Compact
};

}  // namespace engine
