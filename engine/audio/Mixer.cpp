/*
 * Turns queued play, music and stop commands into a limited mono signal. The producer's calls only
 * push into the ring; Mix and Skip first drain it through Apply, which sets up the voices, and
 * then move those voices on. Mix works in chunks and computes samples, while Skip reaches the
 * matching positions and gains by arithmetic alone. Voices and music belong to the draining side,
 * so the two threads share just the ring, its two indices and the active voice count.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"

namespace engine {

namespace {

// Bounds the stack buffer in Mix, whatever number of frames is asked for.
constexpr size_t kChunkFrames = 512;

// The clip's sample at `index`; a loop wraps, a one-shot reads silence past its ends.
float SampleAt(const SoundClip& clip, int64_t index, bool isLooping) {
    const auto count = static_cast<int64_t>(clip.samples.size());
    if (isLooping) {
        // The remainder keeps the sign in C++: index -1 in a clip of 10 gives -1, then 9, the last
        // sample. The count must not be zero, which Apply ensures by refusing empty clips.
        index %= count;
        if (index < 0) index += count;
    } else if (index < 0 || index >= count) {
        return 0.0f;
    }
    return clip.samples[static_cast<size_t>(index)];
}

// Catmull-Rom through the four samples around `position`.
float Interpolate(const SoundClip& clip, double position, bool isLooping) {
    // Position 2.25 gives base 2 and t 0.25, and reads samples 1 to 4. With t at zero the result
    // is exactly sample b.
    const auto base = static_cast<int64_t>(std::floor(position));
    const auto t = static_cast<float>(position - static_cast<double>(base));
    const float a = SampleAt(clip, base - 1, isLooping);
    const float b = SampleAt(clip, base, isLooping);
    const float c = SampleAt(clip, base + 1, isLooping);
    const float d = SampleAt(clip, base + 2, isLooping);
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

// Linear below the knee, then bending smoothly towards 1: a pile of coins is loud, never clipped.
float Limit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= Mixer::c_LimiterKnee) return x;
    const float room = 1.0f - Mixer::c_LimiterKnee;
    // The curve leaves the knee with slope 1, so there is no kink. An input of 1.0 gives 0.8 + 0.2
    // * tanh(1), about 0.952.
    const float bent = Mixer::c_LimiterKnee + room * std::tanh((magnitude - Mixer::c_LimiterKnee) / room);
    return std::copysign(bent, x);
}

}  // namespace

Mixer::Mixer(int outputRate) : m_OutputRate(outputRate) {}

bool Mixer::Play(const SoundClip& clip, float volume, float rate) {
    return Push({CommandKind::Play, &clip, volume, rate});
}

bool Mixer::PlayMusic(const SoundClip& clip, float volume, float fadeSeconds) {
    return Push({CommandKind::PlayMusic, &clip, volume, fadeSeconds});
}

bool Mixer::StopMusic(float fadeSeconds) {
    return Push({CommandKind::StopMusic, nullptr, 0.0f, fadeSeconds});
}

bool Mixer::Push(const Command& command) {
    // Relaxed is enough for the index this thread alone writes. Acquiring the tail ensures the
    // consumer has finished with a slot before it is overwritten.
    const size_t head = m_Head.load(std::memory_order_relaxed);
    const size_t next = (head + 1) % c_CommandCapacity;
    // One slot stays empty so that equal indices can mean an empty ring; at most 255 commands
    // wait.
    if (next == m_Tail.load(std::memory_order_acquire)) return false;
    m_Commands[head] = command;
    // The release makes the command written above visible to the consumer before the new head is.
    m_Head.store(next, std::memory_order_release);
    return true;
}

int Mixer::GetActiveVoiceCount() const {
    return m_ActiveVoices.load(std::memory_order_relaxed);
}

float Mixer::FadeStep(float from, float to, float seconds) const {
    // At least one frame, so a fade of zero seconds divides safely and reaches its target on the
    // next frame.
    const float frames = std::max(1.0f, seconds * static_cast<float>(m_OutputRate));
    return std::fabs(to - from) / frames;
}

void Mixer::Apply(const Command& command) {
    switch (command.kind) {
        case CommandKind::Play: {
            // Here the value is the rate; at zero or below, a voice would never reach its end and
            // never be freed.
            if (!command.clip || command.clip->samples.empty() || command.value <= 0.0f) return;
            // A free voice, else the one nearest its end: a new sound matters more than a tail.
            Voice* chosen = &m_Voices[0];
            double mostDone = -1.0;
            for (Voice& voice : m_Voices) {
                if (!voice.clip) {
                    chosen = &voice;
                    break;
                }
                // Measured as a share of the clip, not as time left: a voice at 900 of 1000
                // samples gives way before one at 5000 of 10000.
                const double done = voice.position / static_cast<double>(voice.clip->samples.size());
                if (done > mostDone) {
                    mostDone = done;
                    chosen = &voice;
                }
            }
            chosen->clip = command.clip;
            chosen->position = 0.0;
            // A 22050 Hz clip on a 44100 Hz output at rate 2 steps 0.5 * 2 = 1 sample per frame.
            chosen->step = static_cast<double>(command.clip->sampleRate) / m_OutputRate * command.value;
            chosen->gain = command.volume;
            break;
        }
        case CommandKind::PlayMusic: {
            if (!command.clip || command.clip->samples.empty()) return;
            // The same clip keeps its position and gain, so a call during a fade-out turns it back
            // up from where it is. Another clip replaces the current one at once and rises from
            // silence.
            if (m_Music.clip != command.clip) {
                m_Music.clip = command.clip;
                m_Music.position = 0.0;
                m_Music.gain = 0.0f;
                m_Music.step = static_cast<double>(command.clip->sampleRate) / m_OutputRate;
            }
            m_Music.target = command.volume;
            m_Music.gainPerFrame = FadeStep(m_Music.gain, m_Music.target, command.value);
            break;
        }
        // The clip stays set while the gain falls; it is released once the gain reaches zero.
        case CommandKind::StopMusic:
            m_Music.target = 0.0f;
            m_Music.gainPerFrame = FadeStep(m_Music.gain, 0.0f, command.value);
            break;
    }
}

void Mixer::MixChunk(float* mono, size_t frames) {
    std::fill(mono, mono + frames, 0.0f);
    int active = 0;
    for (Voice& voice : m_Voices) {
        if (!voice.clip) continue;
        const auto end = static_cast<double>(voice.clip->samples.size());
        for (size_t i = 0; i < frames; ++i) {
            // A voice ending inside the chunk adds nothing to the remaining frames.
            if (voice.position >= end) break;
            mono[i] += voice.gain * Interpolate(*voice.clip, voice.position, false);
            voice.position += voice.step;
        }
        if (voice.position >= end) {
            voice.clip = nullptr;
        } else {
            ++active;
        }
    }
    m_ActiveVoices.store(active, std::memory_order_relaxed);
    if (m_Music.clip) {
        const auto length = static_cast<double>(m_Music.clip->samples.size());
        for (size_t i = 0; i < frames; ++i) {
            if (m_Music.gain < m_Music.target) {
                // The clamp lands exactly on the target, so the gain cannot swing around it and a
                // fade-out does reach zero.
                m_Music.gain = std::min(m_Music.target, m_Music.gain + m_Music.gainPerFrame);
            } else if (m_Music.gain > m_Music.target) {
                m_Music.gain = std::max(m_Music.target, m_Music.gain - m_Music.gainPerFrame);
            }
            mono[i] += m_Music.gain * Interpolate(*m_Music.clip, m_Music.position, true);
            m_Music.position += m_Music.step;
            // Subtracting the length keeps the fraction, so the loop's seam falls between samples
            // like any other position.
            if (m_Music.position >= length) m_Music.position -= length;
        }
        // Faded out for good: the next PlayMusic starts the loop from its beginning.
        if (m_Music.target <= 0.0f && m_Music.gain <= 0.0f) m_Music.clip = nullptr;
    }
    // Limits the finished sum, after the music is in, since voices that are quiet alone can exceed
    // the knee together.
    for (size_t i = 0; i < frames; ++i) mono[i] = Limit(mono[i]);
}

void Mixer::ApplyPending() {
    for (size_t tail = m_Tail.load(std::memory_order_relaxed); tail != m_Head.load(std::memory_order_acquire);
         tail = (tail + 1) % c_CommandCapacity) {
        Apply(m_Commands[tail]);
        // The slot is handed back only after Apply has read it; earlier, the producer could
        // overwrite it.
        m_Tail.store((tail + 1) % c_CommandCapacity, std::memory_order_release);
    }
}

void Mixer::Skip(size_t frames) {
    ApplyPending();
    const auto count = static_cast<double>(frames);
    int active = 0;
    for (Voice& voice : m_Voices) {
        if (!voice.clip) continue;
        // One multiplication replaces the per-frame steps: 735 frames at step 0.5 move the voice
        // 367.5 samples.
        voice.position += voice.step * count;
        if (voice.position >= static_cast<double>(voice.clip->samples.size())) {
            voice.clip = nullptr;
        } else {
            ++active;
        }
    }
    m_ActiveVoices.store(active, std::memory_order_relaxed);
    if (!m_Music.clip) return;
    const float change = m_Music.gainPerFrame * static_cast<float>(count);
    if (m_Music.gain < m_Music.target) {
        m_Music.gain = std::min(m_Music.target, m_Music.gain + change);
    } else if (m_Music.gain > m_Music.target) {
        m_Music.gain = std::max(m_Music.target, m_Music.gain - change);
    }
    const auto length = static_cast<double>(m_Music.clip->samples.size());
    // A long skip can pass several loops, so one subtraction would not do: position 900 plus 2300
    // in a clip of 1000 ends at 200.
    m_Music.position = std::fmod(m_Music.position + m_Music.step * count, length);
    if (m_Music.target <= 0.0f && m_Music.gain <= 0.0f) m_Music.clip = nullptr;
}

void Mixer::Mix(float* out, size_t frames, int channels) {
    ApplyPending();
    std::array<float, kChunkFrames> mono;
    // A channel count below one is treated as mono.
    const auto width = static_cast<size_t>(std::max(1, channels));
    for (size_t done = 0; done < frames;) {
        // 1200 frames are mixed as 512, 512 and 176.
        const size_t count = std::min(kChunkFrames, frames - done);
        MixChunk(mono.data(), count);
        for (size_t i = 0; i < count; ++i) {
            for (size_t c = 0; c < width; ++c) out[(done + i) * width + c] = mono[i];
        }
        done += count;
    }
}

}  // namespace engine
