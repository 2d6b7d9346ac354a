// A short sound or a music loop in memory: mono samples in -1..1 at the clip's own rate, read from a
// 16-bit PCM WAV file of the data folder (the game's sounds are made by scripts/sound/) and written
// back as one (what a recording device mixed). Immutable once read; devices keep the clips they are
// given alive for as long as they may still mix them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::string name;  // what recordings and logs call it ("coin")
    int sampleRate = 0;
    std::vector<float> samples;

    double DurationSeconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }

    // Reads a RIFF WAVE file of 16-bit PCM, mono or stereo (mixed down). Throws DataError naming the
    // file and the chunk or field that cannot be used.
    static SoundClip ReadWav(const std::filesystem::path& file, std::string name);
    // Parses the bytes of such a file; `displayName` is what errors name.
    static SoundClip ParseWav(std::span<const uint8_t> bytes, const std::string& displayName, std::string name);
};

// Writes 16-bit mono samples as a PCM WAV file. False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int sampleRate);

}  // namespace engine
