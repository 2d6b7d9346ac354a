/*
 * Plays vibrations as timed rumble segments on an SDL haptic device, from a worker thread. The
 * public calls turn their input into a list of segments, store it under a lock and return without
 * waiting for the rumble. The worker takes the list, steps through it and gives up early when a
 * newer list or a shutdown is signalled. The scope object starts SDL's haptic subsystem, then
 * opens and installs the device; teardown runs in the reverse order.
 */
#include "engine/platform/SdlHapticDevice.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

// A phone's plain default vibration lasts about this long, at full strength.
constexpr int64_t kDefaultVibrationMs = 400;

struct Segment {
    int64_t lengthMs;
    float strength;  // 0 is a pause
};

}  // namespace

// The worker owns the SDL haptic handle once opened: SDL does not promise that its haptic calls
// may come from several threads.
struct SdlHapticDevice::Motor {
    SDL_Haptic* haptic = nullptr;
    std::mutex lock;
    std::condition_variable wake;
    std::vector<Segment> pending;
    uint64_t generation = 0;  // bumped by every new vibration, so the worker drops the old one
    bool isStopping = false;
    std::thread worker;

    explicit Motor(SDL_Haptic* opened) : haptic(opened) {
        worker = std::thread([this] { Run(); });
    }

    // The join comes before the last two SDL calls, so the worker has finished with the handle
    // when it is stopped and closed here.
    ~Motor() {
        {
            std::lock_guard<std::mutex> guard(lock);
            isStopping = true;
        }
        wake.notify_all();
        worker.join();
        SDL_HapticRumbleStop(haptic);
        SDL_HapticClose(haptic);
    }

    // Overwrites a list the worker has not taken yet, so of several quick calls the last one wins.
    // An empty list silences the current vibration.
    void Play(std::vector<Segment> segments) {
        {
            std::lock_guard<std::mutex> guard(lock);
            pending = std::move(segments);
            ++generation;
        }
        wake.notify_all();
    }

    void Run() {
        std::unique_lock<std::mutex> guard(lock);
        uint64_t played = generation;
        while (!isStopping) {
            wake.wait(guard, [&] { return isStopping || generation != played; });
            played = generation;
            const std::vector<Segment> segments = std::move(pending);
            // A moved-from vector has no guaranteed content, so it is emptied explicitly.
            pending.clear();
            for (const Segment& segment : segments) {
                if (isStopping || generation != played) break;
                // The lock is released around the SDL call so that Play does not wait for the
                // device.
                guard.unlock();
                if (segment.strength > 0.0f) {
                    SDL_HapticRumblePlay(haptic, segment.strength, static_cast<Uint32>(segment.lengthMs));
                } else {
                    SDL_HapticRumbleStop(haptic);
                }
                guard.lock();
                // The predicate is tested before sleeping, so a change made while the lock was
                // free ends this segment at once.
                wake.wait_for(guard, std::chrono::milliseconds(segment.lengthMs),
                              [&] { return isStopping || generation != played; });
            }
            guard.unlock();
            SDL_HapticRumbleStop(haptic);
            guard.lock();
        }
    }
};

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::Open() {
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            const char* name = SDL_HapticName(index);
            Log::Info(std::string("Haptics: rumble on ") + (name ? name : "an unnamed device"));
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(std::make_unique<Motor>(haptic)));
        }
        // Opened but unable to rumble: the handle is released before the next index is tried.
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

SdlHapticDevice::SdlHapticDevice(std::unique_ptr<Motor> motor) : m_Motor(std::move(motor)) {}

// Defined here because destroying the unique_ptr needs the complete Motor type.
SdlHapticDevice::~SdlHapticDevice() = default;

void SdlHapticDevice::PlayDefault() {
    m_Motor->Play({{kDefaultVibrationMs, 1.0f}});
}

void SdlHapticDevice::PlayWaveform(const HapticWaveform& waveform) {
    std::vector<Segment> segments;
    for (size_t i = 0; i < waveform.timingsMs.size(); ++i) {
        // A timing without an amplitude becomes a pause: timings {100, 50} with amplitudes {255}
        // give 100 ms at 1.0, then 50 ms of silence.
        const int32_t amplitude = i < waveform.amplitudes.size() ? waveform.amplitudes[i] : 0;
        segments.push_back({waveform.timingsMs[i], static_cast<float>(amplitude) / 255.0f});
    }
    m_Motor->Play(std::move(segments));
}

// For example, {0, 200, 100, 300} starts at once: 200 ms on, 100 ms off, 300 ms on.
void SdlHapticDevice::PlayPattern(std::span<const int64_t> timingsMs) {
    std::vector<Segment> segments;
    // Pauses first, then on and off: every odd segment vibrates at the motor's own strength.
    for (size_t i = 0; i < timingsMs.size(); ++i) segments.push_back({timingsMs[i], i % 2 == 1 ? 1.0f : 0.0f});
    m_Motor->Play(std::move(segments));
}

// --- SdlHapticScope ---

SdlHapticScope::SdlHapticScope() {
#ifdef __EMSCRIPTEN__
    // The browser build runs on one thread, which the rumble's timing worker would need; a page has
    // no gamepad rumble through SDL either.
    Log::Info("Haptics: none in a browser; vibrations are recorded only");
    return;
#endif
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("Haptics: no haptic subsystem (") + SDL_GetError() + "); vibrations are recorded only");
        return;
    }
    // Recorded before the search for a device, so the destructor shuts the subsystem down even
    // when none is found.
    m_IsSubsystemStarted = true;
    std::unique_ptr<SdlHapticDevice> device = SdlHapticDevice::Open();
    if (!device) {
        Log::Info("Haptics: no rumble device; vibrations are recorded only");
        return;
    }
    HapticDevice::Install(std::move(device));
    m_IsInstalled = true;
}

SdlHapticScope::~SdlHapticScope() {
    // Must precede the subsystem's shutdown, since the device's handle has to be closed while SDL
    // haptics still run.
    if (m_IsInstalled) HapticDevice::Install(nullptr);
    if (m_IsSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

}  // namespace engine::platform
