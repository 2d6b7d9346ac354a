/*
 * Converts between WAV bytes and sample data. Reading loads the whole file, checks the RIFF header
 * and walks the chunks: the format chunk must come before the data chunk, unknown chunks are
 * skipped, and the first data chunk ends the walk by returning the clip. Writing emits one fixed
 * header followed by the samples. Bytes are assembled and split by shifts, so the result does not
 * depend on the machine's byte order.
 */
#include "engine/audio/SoundClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/data/DataError.h"

namespace engine {

namespace {

// Lowest byte first, as WAV stores it: 44 AC 00 00 reads as 44100. Does no bounds check, so
// callers must know that four bytes are there.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void PutU32(std::ofstream& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    out.write(bytes, 2);
}

// Carries the format chunk's values to the data chunk, which cannot be decoded without them.
struct Format {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    bool isRead = false;
};

}  // namespace

SoundClip SoundClip::ReadWav(const std::filesystem::path& file, std::string name) {
    const std::string displayName = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(displayName, "", "cannot read the sound file");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(bytes, displayName, std::move(name));
}

SoundClip SoundClip::ParseWav(std::span<const uint8_t> bytes, const std::string& displayName, std::string name) {
    // The length is tested first, so the comparisons never read past a short input. The size field
    // at offset 4 is not consulted; the real byte count sets the limit.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw DataError(displayName, "RIFF", "not a RIFF WAVE file");
    Format format;
    size_t at = 12;
    // A chunk header takes 8 bytes; fewer bytes left at the end are ignored.
    while (at + 8 <= bytes.size()) {
        const std::string chunk(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding to the offset, so a huge size cannot wrap
        // around. The loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) throw DataError(displayName, chunk, "the chunk runs past the end of the file");
        if (chunk == "fmt ") {
            if (size < 16) throw DataError(displayName, "fmt", "the format chunk is too short");
            const uint16_t audioFormat = ReadU16(bytes, body);
            format.channels = ReadU16(bytes, body + 2);
            format.sampleRate = ReadU32(bytes, body + 4);
            const uint16_t bitsPerSample = ReadU16(bytes, body + 14);
            if (audioFormat != 1) throw DataError(displayName, "fmt.audioFormat", "only PCM (1) is read");
            if (bitsPerSample != 16) throw DataError(displayName, "fmt.bitsPerSample", "only 16-bit samples are read");
            if (format.channels != 1 && format.channels != 2)
                throw DataError(displayName, "fmt.channels", "only mono or stereo is read");
            if (format.sampleRate < 8000 || format.sampleRate > 192000)
                throw DataError(displayName, "fmt.sampleRate", "the rate must be 8000 to 192000 Hz");
            format.isRead = true;
        } else if (chunk == "data") {
            if (!format.isRead) throw DataError(displayName, "data", "the data comes before its format chunk");
            const size_t frameBytes = 2u * format.channels;
            // A trailing partial frame is dropped: 10 bytes of stereo at 4 bytes a frame give 2
            // frames.
            const size_t frames = size / frameBytes;
            if (frames == 0) throw DataError(displayName, "data", "the sound holds no samples");
            SoundClip clip;
            clip.name = std::move(name);
            clip.sampleRate = static_cast<int>(format.sampleRate);
            clip.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0.0f;
                for (uint16_t c = 0; c < format.channels; ++c) {
                    // The cast to signed restores negative samples: 0x8000 becomes -32768 and so
                    // -1.0, while the largest value, 32767, stays just under 1.
                    const auto value = static_cast<int16_t>(ReadU16(bytes, body + i * frameBytes + 2u * c));
                    sum += static_cast<float>(value) / 32768.0f;
                }
                // Averaging the channels keeps the result in range where a plain sum could reach
                // 2.
                clip.samples[i] = sum / format.channels;
            }
            return clip;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    throw DataError(displayName, "data", "the file has no data chunk");
}

bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int sampleRate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples. For 100 samples that is 236.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: one channel of 2 bytes a sample, so 88200 at 44100 Hz.
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (const int16_t sample : samples) PutU16(out, static_cast<uint16_t>(sample));
    // Pushes out buffered bytes before the stream is tested, so a write that fails late still
    // returns false.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace engine
