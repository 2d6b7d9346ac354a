// Sound on a desktop: SDL's default audio output, fed by our own Mixer from SDL's audio thread. The
// game thread only queues commands (Mixer's ring), so the callback never waits on the game and
// allocates nothing. The window loop installs it while SDL runs (SdlAudioScope); without an output,
// or when it fails to open, the game plays silent after one log line.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine::platform {

class SdlAudioDevice final : public AudioDevice {
public:
    // The default output opened and playing; nullptr (with the reason in the log) when there is none.
    // SDL's audio subsystem must be started.
    static std::unique_ptr<SdlAudioDevice> Open();
    // Closes the output, which waits for a callback in progress, before the clips go.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(const std::shared_ptr<const SoundClip>& clip, float volume, float rate) override;
    void PlayMusic(const std::shared_ptr<const SoundClip>& clip, float volume, float fadeSeconds) override;
    void StopMusic(float fadeSeconds) override;
    void SetPaused(bool isPaused) override;

    int GetOutputRate() const { return m_Output->mixer->GetOutputRate(); }

private:
    // What the callback reads: made before the output opens (SDL takes its address then), filled in
    // once the output's rate and channels are known, before the output is unpaused.
    struct Output {
        std::unique_ptr<Mixer> mixer;
        int channels = 0;
    };

    SdlAudioDevice(unsigned deviceId, std::unique_ptr<Output> output);
    static void Callback(void* userData, unsigned char* stream, int length);

    unsigned m_DeviceId;
    std::unique_ptr<Output> m_Output;
};

// While it lives: SDL's audio subsystem runs and, when an output opens, it is the installed
// AudioDevice; otherwise the recording stays (silence). Afterwards a fresh recording is back. It must
// end before SDL shuts down.
class SdlAudioScope {
public:
    SdlAudioScope();
    ~SdlAudioScope();
    SdlAudioScope(const SdlAudioScope&) = delete;
    SdlAudioScope& operator=(const SdlAudioScope&) = delete;

    bool IsPlaying() const { return m_IsInstalled; }

private:
    bool m_IsSubsystemStarted = false;
    bool m_IsInstalled = false;
};

}  // namespace engine::platform
