/*
 * Keeps the one installed device and implements the recording that stands in when no loudspeaker
 * is used. A play request retains its clip, is noted in a ring of recent plays and in a count per
 * name, and goes to the mixer as a command. The mixer acts on it when Advance turns elapsed
 * seconds into whole frames, which it either mixes into the capture or merely skips.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::unique_ptr<AudioDevice>& Installed() {
    // Built on first use, so Get has a device to return even before Install is called.
    static std::unique_ptr<AudioDevice> device = std::make_unique<RecordingAudioDevice>();
    return device;
}

constexpr std::string_view kMusicName = "music";

}  // namespace

AudioDevice& AudioDevice::Get() {
    return *Installed();
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // The assignment destroys the previous device, so a reference obtained from Get must not be
    // held across an Install.
    Installed() = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
}

const SoundClip& AudioDevice::Retain(const std::shared_ptr<const SoundClip>& clip) {
    // Compares pointers, so replaying a clip adds no second entry. The mixer holds only raw
    // pointers to these clips.
    if (std::find(m_Clips.begin(), m_Clips.end(), clip) == m_Clips.end()) m_Clips.push_back(clip);
    return *clip;
}

// --- RecordingAudioDevice ---

RecordingAudioDevice::RecordingAudioDevice(bool isCapturing) : m_IsCapturing(isCapturing) {
    // Room for a second of frames: Advance then never allocates but to grow the capture.
    if (m_IsCapturing) m_Scratch.resize(c_CaptureRate);
    m_Counts.reserve(16);
}

void RecordingAudioDevice::Note(std::string_view name, float volume, float rate) {
    // The running count doubles as the write position: play number 4096 (from zero) lands in slot
    // 0 over the oldest. The stored name is a view, valid because the clip was retained first.
    m_Played[static_cast<size_t>(m_PlayCount % static_cast<int64_t>(c_KeptPlays))] = {m_Time, name, volume, rate};
    ++m_PlayCount;
    for (Count& count : m_Counts) {
        if (count.name == name) {
            ++count.count;
            return;
        }
    }
    m_Counts.push_back({std::string(name), 1});
}

void RecordingAudioDevice::Play(const std::shared_ptr<const SoundClip>& clip, float volume, float rate) {
    if (!clip) return;
    const SoundClip& kept = Retain(clip);
    Note(kept.name, volume, rate);
    m_Mixer.Play(kept, volume, rate);
}

void RecordingAudioDevice::PlayMusic(const std::shared_ptr<const SoundClip>& clip, float volume, float fadeSeconds) {
    if (!clip) return;
    const SoundClip& kept = Retain(clip);
    // A call while music is already on may change clip or volume but is not counted as another
    // start.
    if (!m_IsMusicPlaying) Note(kMusicName, volume, 1.0f);
    m_IsMusicPlaying = true;
    m_Mixer.PlayMusic(kept, volume, fadeSeconds);
}

void RecordingAudioDevice::StopMusic(float fadeSeconds) {
    m_IsMusicPlaying = false;
    m_Mixer.StopMusic(fadeSeconds);
}

void RecordingAudioDevice::Advance(double seconds) {
    // A paused device hears nothing and its clock stands, as a phone's speaker in the background.
    if (m_IsPaused || seconds <= 0.0) return;
    m_Time += seconds;
    m_PendingFrames += seconds * c_CaptureRate;
    auto frames = static_cast<size_t>(m_PendingFrames);
    // Carrying the fraction stops the clock drifting: 0.001 s is 44.1 frames, so 44 run now and
    // about 0.1 waits.
    m_PendingFrames -= static_cast<double>(frames);
    // Nobody hears a recording that keeps no mix: its voices only need to move on.
    if (!m_IsCapturing) {
        m_Mixer.Skip(frames);
        return;
    }
    while (frames > 0) {
        const size_t count = std::min(frames, m_Scratch.size());
        m_Mixer.Mix(m_Scratch.data(), count, 1);
        for (size_t i = 0; i < count; ++i) {
            const float clamped = std::clamp(m_Scratch[i], -1.0f, 1.0f);
            m_Capture.push_back(static_cast<int16_t>(std::lround(clamped * 32767.0f)));
        }
        frames -= count;
    }
}

std::vector<RecordingAudioDevice::Played> RecordingAudioDevice::GetPlayed() const {
    std::vector<Played> played;
    // After 5000 plays this is 904, and slot 904 holds the oldest play still kept.
    const int64_t first = std::max<int64_t>(0, m_PlayCount - static_cast<int64_t>(c_KeptPlays));
    for (int64_t i = first; i < m_PlayCount; ++i)
        played.push_back(m_Played[static_cast<size_t>(i % static_cast<int64_t>(c_KeptPlays))]);
    return played;
}

int64_t RecordingAudioDevice::CountPlayed(std::string_view name) const {
    for (const Count& count : m_Counts) {
        if (count.name == name) return count.count;
    }
    return 0;
}

void RecordingAudioDevice::ClearPlayed() {
    m_PlayCount = 0;
    // Names stay listed at zero; the clock, the capture and the music state are untouched.
    for (Count& count : m_Counts) count.count = 0;
}

bool RecordingAudioDevice::WriteCapture(const std::filesystem::path& file) const {
    return WriteWav(file, m_Capture, c_CaptureRate);
}

}  // namespace engine
