// The software mixer behind every audio device: a fixed set of voices for short sounds and one music
// voice that loops and fades, summed in mono, resampled from each clip's rate to the output's (cubic
// interpolation) and kept under full scale by a soft limiter. The game thread sends commands through
// a fixed ring that the mixing thread drains at the start of each Mix, so neither side ever waits for
// the other and Mix allocates nothing.
//
// One producer (the game thread) and one consumer (the thread that mixes: SDL's callback, or the
// game thread itself for a recording). Clips must outlive the mixer; the devices see to that.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

struct SoundClip;

class Mixer {
public:
    static constexpr int c_MaxVoices = 32;
    static constexpr size_t c_CommandCapacity = 256;
    // Sums above this start to bend towards full scale instead of clipping.
    static constexpr float c_LimiterKnee = 0.8f;

    explicit Mixer(int outputRate);

    int GetOutputRate() const { return m_OutputRate; }

    // --- Game thread: false when the ring is full (the command is dropped) ---
    bool Play(const SoundClip& clip, float volume, float rate);
    bool PlayMusic(const SoundClip& clip, float volume, float fadeSeconds);
    bool StopMusic(float fadeSeconds);

    // --- Mixing thread ---
    // Writes `frames` frames of `channels` interleaved floats (the mono mix on every channel).
    void Mix(float* out, size_t frames, int channels);
    // Moves every voice, the music and its fade on by `frames` as Mix would, without computing a
    // sample: for a device nobody listens to.
    void Skip(size_t frames);
    // Voices sounding after the last Mix (music not counted).
    int GetActiveVoiceCount() const;

private:
    enum class CommandKind : uint8_t { Play, PlayMusic, StopMusic };
    struct Command {
        CommandKind kind = CommandKind::Play;
        const SoundClip* clip = nullptr;
        float volume = 0.0f;
        float value = 0.0f;  // rate for Play, fade seconds for the music
    };
    struct Voice {
        const SoundClip* clip = nullptr;  // none: free
        double position = 0.0;            // in the clip's samples
        double step = 0.0;                // clip samples per output frame
        float gain = 0.0f;
    };
    struct MusicVoice {
        const SoundClip* clip = nullptr;
        double position = 0.0;
        double step = 0.0;
        float gain = 0.0f;
        float target = 0.0f;
        float gainPerFrame = 0.0f;  // towards target
    };

    bool Push(const Command& command);
    void ApplyPending();
    void Apply(const Command& command);
    void MixChunk(float* mono, size_t frames);
    float FadeStep(float from, float to, float seconds) const;

    int m_OutputRate;
    std::array<Command, c_CommandCapacity> m_Commands{};
    std::atomic<size_t> m_Head{0};  // written by the game thread
    std::atomic<size_t> m_Tail{0};  // written by the mixing thread
    std::array<Voice, c_MaxVoices> m_Voices{};
    MusicVoice m_Music;
    std::atomic<int> m_ActiveVoices{0};
};

}  // namespace engine
