/*
 * Runs particle systems for counted frames and checks when they burst, when they end and which
 * clock they follow. Create reads the settings into a prototype and instantiates it, so bad values
 * surface while loading and play-on-awake takes effect on return. GetEmittedCount is a running
 * total over all bursts, which lets the tests count cycles without looking at single particles.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    // A particle system with the given authored settings, created (and awoken) in the scene.
    ParticleSystem& Create(const char* settings) {
        // A prototype takes the settings first; instantiated afterwards, the component wakes with
        // them in place.
        auto prototype = engine::SceneObject::CreatePrototype("Particles");
        auto& authored = prototype->AddComponent<ParticleSystem>();
        engine::JsonFieldReader::Read(authored, engine::ParseJsonText(settings, "test.json"), {}, {"test.json"});
        return *GetScene().Instantiate(*prototype).GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, PlayingOnceBurstsAndEndsAfterOneCycle) {
    ParticleSystem& once = Create(R"({"m_DurationSeconds": 0.5, "m_BurstCount": 8})");
    EXPECT_FALSE(once.IsPlaying()) << "waits to be played";
    once.Play();
    // No frame has run yet: the burst belongs to Play itself.
    EXPECT_EQ(once.GetEmittedCount(), 8);
    // 0.5 s is 30 frames. Checking after 29 and after 31 leaves a frame on either side for
    // rounding in the summed frame times.
    RunFrames(29);
    EXPECT_TRUE(once.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.GetEmittedCount(), 8);
}

TEST_F(ParticleSystemTest, ALoopBurstsAtEveryCycleUntilStopped) {
    ParticleSystem& loop =
        Create(R"({"m_DurationSeconds": 0.25, "m_Loop": true, "m_PlayOnAwake": true, "m_BurstCount": 3})");
    EXPECT_TRUE(loop.IsPlaying()) << "plays from its creation";
    // A cycle of 0.25 s is 15 frames, so 60 frames hold four and the 61st absorbs rounding. With
    // the burst at the start that makes 5 bursts of 3.
    RunFrames(61);  // four whole cycles
    EXPECT_EQ(loop.GetEmittedCount(), 3 * 5);
    loop.Stop();
    RunFrames(60);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(loop.GetEmittedCount(), 15);
}

TEST_F(ParticleSystemTest, RunsOnScaledTimeUnlessToldOtherwise) {
    engine::Time::SetTimeScale(2.0f);
    ParticleSystem& scaled = Create(R"({"m_DurationSeconds": 0.5})");
    ParticleSystem& unscaled = Create(R"({"m_DurationSeconds": 0.5, "m_UseUnscaledTime": true, "m_Space": 1})");
    scaled.Play();
    unscaled.Play();
    // 16 frames are about 0.27 s of real time and 0.53 s at double speed, so a 0.5 s cycle is over
    // on scaled time only.
    RunFrames(16);
    EXPECT_FALSE(scaled.IsPlaying());
    EXPECT_TRUE(unscaled.IsPlaying());
    EXPECT_EQ(unscaled.GetSpace(), ParticleSystem::Space::Interface);
}

TEST_F(ParticleSystemTest, CyclesTooShortToSeeAndHugeBurstsAreRefusedAtLoad) {
    // A loop of no length would burst for ever, one of 1e-10 s would never end its first frame, and
    // a burst of 2^31 - 1 would overflow the count at the second burst.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"m_DurationSeconds": 0, "m_Loop": true})", "test.json: /m_DurationSeconds: 0 is out of range"},
        {R"({"m_DurationSeconds": 1e-10, "m_Loop": true})", "test.json: /m_DurationSeconds: 1E-10 is out of range"},
        {R"({"m_BurstCount": 2147483647, "m_Loop": true})", "test.json: /m_BurstCount: 2147483647 is out of range"},
        {R"({"m_BurstCount": -1})", "test.json: /m_BurstCount: -1 is out of range"},
    };
    for (const auto& [settings, message] : cases) {
        try {
            Create(settings);
            // Reached only when Create does not throw.
            ADD_FAILURE() << settings << " was accepted";
        } catch (const engine::DataError& error) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the expected text; whatever follows is left open.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
    // A duration of 0.05 s and a burst of 1000 are accepted. The cycle is 3 frames long, so 60
    // frames end 20 cycles, and the burst at Play makes 21.
    ParticleSystem& shortest = Create(R"({"m_DurationSeconds": 0.05, "m_Loop": true, "m_BurstCount": 1000})");
    shortest.Play();
    RunFrames(60);
    EXPECT_EQ(shortest.GetEmittedCount(), 1000 * 21) << "one burst at Play and one per 0.05 s cycle";
}

}  // namespace
