// The loudspeaker as the game sees it: short sounds started one by one and one music loop. On a
// desktop the window loop installs the SDL device (engine/platform/SdlAudioDevice.h) when one opens;
// otherwise, and in every headless run, a recording stands in: it notes what was played and when, and
// can keep what it mixed to write a WAV file. Main thread only.
//
// Clips are shared: a device keeps every clip it was handed until it closes, so a sound still
// playing never outlives its samples.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Plays `clip` once, `volume` 0..1, at `rate` times its own speed (and pitch).
    virtual void Play(const std::shared_ptr<const SoundClip>& clip, float volume, float rate) = 0;
    // Loops `clip`, fading in over `fadeSeconds`; the clip already playing only moves to `volume`.
    virtual void PlayMusic(const std::shared_ptr<const SoundClip>& clip, float volume, float fadeSeconds) = 0;
    // Fades the music out; it starts from its beginning when played again.
    virtual void StopMusic(float fadeSeconds) = 0;
    // Silences the device while the application is in the background.
    virtual void SetPaused(bool isPaused) = 0;
    // Called by the frame driver after every frame with the frame's real length: a recording moves
    // on (and mixes, when capturing) that much; a device with its own clock ignores it.
    virtual void Advance(double seconds) { (void)seconds; }

    // The installed device.
    static AudioDevice& Get();
    // Replaces it; nullptr installs a fresh recording.
    static void Install(std::unique_ptr<AudioDevice> device);

protected:
    // Keeps `clip` alive as long as the device; the mixer may hold it any time after.
    const SoundClip& Retain(const std::shared_ptr<const SoundClip>& clip);

private:
    std::vector<std::shared_ptr<const SoundClip>> m_Clips;
};

// The device of headless runs and tests: remembers what it was asked to play and moves its voices on
// as frames pass. Capturing mixes on the game thread and keeps the mix (16-bit mono at
// c_CaptureRate) for WriteCapture; otherwise nothing is mixed, since nobody would hear it.
class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr int c_CaptureRate = 44100;
    // The most recent plays kept for listing; counts cover every play.
    static constexpr size_t c_KeptPlays = 4096;

    struct Played {
        double timeSeconds = 0.0;  // on the device's clock: the seconds it has been advanced
        std::string_view name;     // the clip's; "music" for a music start
        float volume = 0.0f;
        float rate = 1.0f;
    };

    explicit RecordingAudioDevice(bool isCapturing = false);

    void Play(const std::shared_ptr<const SoundClip>& clip, float volume, float rate) override;
    void PlayMusic(const std::shared_ptr<const SoundClip>& clip, float volume, float fadeSeconds) override;
    void StopMusic(float fadeSeconds) override;
    void SetPaused(bool isPaused) override { m_IsPaused = isPaused; }
    void Advance(double seconds) override;

    // --- What was played ---
    double GetTime() const { return m_Time; }
    // The kept plays, oldest first (the last c_KeptPlays).
    std::vector<Played> GetPlayed() const;
    // Every play of `name` since the device was made or last cleared.
    int64_t CountPlayed(std::string_view name) const;
    int64_t GetPlayCount() const { return m_PlayCount; }
    // The music started and not stopped since.
    bool IsMusicPlaying() const { return m_IsMusicPlaying; }
    bool IsPaused() const { return m_IsPaused; }
    void ClearPlayed();

    // --- What was mixed ---
    bool IsCapturing() const { return m_IsCapturing; }
    const std::vector<int16_t>& GetCapture() const { return m_Capture; }
    // Writes the capture as a WAV file; false when it cannot be written.
    bool WriteCapture(const std::filesystem::path& file) const;

private:
    struct Count {
        std::string name;
        int64_t count = 0;
    };
    void Note(std::string_view name, float volume, float rate);

    Mixer m_Mixer{c_CaptureRate};
    std::array<Played, c_KeptPlays> m_Played{};
    int64_t m_PlayCount = 0;
    std::vector<Count> m_Counts;
    double m_Time = 0.0;
    double m_PendingFrames = 0.0;  // fractions of a frame carried to the next Advance
    bool m_IsMusicPlaying = false;
    bool m_IsPaused = false;
    bool m_IsCapturing;
    std::vector<int16_t> m_Capture;
    std::vector<float> m_Scratch;
};

}  // namespace engine
