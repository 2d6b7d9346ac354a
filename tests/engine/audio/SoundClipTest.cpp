// WAV files in and out: what the game's sounds are read from and what a recording writes.
#include "engine/audio/SoundClip.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "support/TempFolder.h"

namespace {

using engine::SoundClip;

// A RIFF WAVE file with one format chunk and one data chunk, fields as given.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    // Numbers are written low byte first, as WAV requires, by shifting, so the result does not
    // depend on the byte order of the machine.
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(static_cast<uint32_t>(36 + 2 * samples.size()));
    tag("WAVE");
    // An unknown chunk first: readers must skip what they do not know.
    tag("LIST");
    // The chunk declares 3 bytes but 4 follow, since RIFF pads odd chunks to an even length. A
    // reader that skips only 3 would look for the next tag one byte early and miss the format
    // chunk.
    u32(3);
    for (const uint8_t b : {1, 2, 3, 0}) bytes.push_back(b);
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // The byte rate and the block size count two bytes per sample whatever bits says, because the
    // data is written as 16-bit values in each case.
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(bits);
    tag("data");
    u32(static_cast<uint32_t>(2 * samples.size()));
    for (const int16_t s : samples) u16(static_cast<uint16_t>(s));
    return bytes;
}

TEST(SoundClipTest, ReadsMonoAndMixesStereoDown) {
    // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives -1. Those are exact in a
    // float, which allows plain equality.
    const SoundClip mono = SoundClip::ParseWav(Wav(1, 1, 22050, 16, {0, 16384, -32768}), "mono.wav", "mono");
    EXPECT_EQ(mono.name, "mono");
    EXPECT_EQ(mono.sampleRate, 22050);
    EXPECT_EQ(mono.samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));

    // Each pair of samples is averaged into one: (0.5 + 0) / 2 is 0.25 and (-0.5 - 0.5) / 2 is
    // -0.5. The duration therefore counts two frames, not four values.
    const SoundClip stereo = SoundClip::ParseWav(Wav(1, 2, 44100, 16, {16384, 0, -16384, -16384}), "s.wav", "s");
    EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f, -0.5f}));
    EXPECT_DOUBLE_EQ(stereo.DurationSeconds(), 2.0 / 44100.0);
}

TEST(SoundClipTest, AFileThatCannotBeUsedNamesTheFileAndTheField) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* where;
    };
    std::vector<uint8_t> truncated = Wav(1, 1, 22050, 16, {1, 2, 3, 4});
    // The data chunk still declares 8 bytes but only 4 remain. The next case has a data chunk that
    // is present but empty, which is refused under the same field.
    truncated.resize(truncated.size() - 4);
    std::vector<uint8_t> noData = Wav(1, 1, 22050, 16, {});
    const Case cases[] = {
        {{'R', 'I', 'F', 'F'}, "RIFF"},
        {Wav(3, 1, 22050, 16, {1}), "fmt.audioFormat"},
        {Wav(1, 1, 22050, 8, {1}), "fmt.bitsPerSample"},
        {Wav(1, 6, 22050, 16, {1, 2, 3, 4, 5, 6}), "fmt.channels"},
        {Wav(1, 1, 100, 16, {1}), "fmt.sampleRate"},
        {truncated, "data"},
        {noData, "data"},
    };
    for (const Case& c : cases) {
        try {
            SoundClip::ParseWav(c.bytes, "sounds/bad.wav", "bad");
            // ADD_FAILURE records the failure without throwing or returning, so the remaining
            // cases still run.
            ADD_FAILURE() << c.where << " was accepted";
        } catch (const engine::DataError& error) {
            EXPECT_EQ(error.GetFile(), "sounds/bad.wav");
            EXPECT_EQ(error.GetWhere(), c.where) << error.what();
        }
    }
}

TEST(SoundClipTest, WhatIsWrittenReadsBackAndAMissingFileIsADataError) {
    const std::filesystem::path folder = testsupport::MakeTempFolder("cinema-wav");
    // Zero, both signs and both ends of the 16-bit range are covered, so clipping or a lost sign
    // would show.
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768};
    ASSERT_TRUE(engine::WriteWav(folder / "out.wav", samples, 44100));
    const SoundClip clip = SoundClip::ReadWav(folder / "out.wav", "out");
    ASSERT_EQ(clip.samples.size(), samples.size());
    EXPECT_EQ(clip.sampleRate, 44100);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(clip.samples[i], samples[i] / 32768.0f);
    EXPECT_THROW(SoundClip::ReadWav(folder / "missing.wav", "missing"), engine::DataError);
    // The parent folders do not exist and WriteWav does not create them. It reports failure by
    // returning false, whereas ReadWav throws.
    EXPECT_FALSE(engine::WriteWav(folder / "no" / "such" / "folder.wav", samples, 44100));
    std::filesystem::remove_all(folder);
}

}  // namespace
