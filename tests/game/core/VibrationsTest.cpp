/*
 * Checks which vibration reaches the device for a haptic request. A call to Vibrations::Haptic
 * passes the player's option in the SaveManager first, then becomes a default buzz, a waveform
 * with amplitudes or a pattern of lengths alone, depending on its flag and on the API level the
 * device reports. The recording device keeps the result for the tests to read. Device and store
 * are global, so the fixture sets them before each test and clears them after it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/HapticDevice.h"
#include "engine/store/Store.h"
#include "game/core/SaveManager.h"
#include "game/core/Vibrations.h"
#include "support/EngineFixture.h"

namespace {

using engine::RecordingHapticDevice;
using game::HapticTypes;
using game::Vibrations;
using Kind = RecordingHapticDevice::Kind;

class VibrationsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // No store is installed when the SaveManager is created, so options saved elsewhere cannot
        // leak into a test.
        engine::Store::Install(nullptr);
        m_Save = &GetScene().CreateObject("Save").AddComponent<game::SaveManager>();
        // The default device reports the level from which amplitudes are played; a test for older
        // devices replaces it.
        UseDevice(engine::HapticDevice::c_AmplitudeApiLevel);
    }
    void TearDown() override {
        engine::HapticDevice::Install(nullptr);
        engine::Store::Install(nullptr);
        EngineFixture::TearDown();
    }

    // Installing a new device replaces the previous one together with its record, so m_Device is
    // pointed at the new one and references taken earlier from Played() must not be kept.
    void UseDevice(int apiLevel) {
        auto device = std::make_unique<RecordingHapticDevice>(apiLevel);
        m_Device = device.get();
        engine::HapticDevice::Install(std::move(device));
    }

    const std::vector<RecordingHapticDevice::Played>& Played() const { return m_Device->GetPlayed(); }

    game::SaveManager* m_Save = nullptr;
    RecordingHapticDevice* m_Device = nullptr;
};

TEST_F(VibrationsTest, PlaysTheGamesTwoWaveformsWithTheirAmplitudes) {
    Vibrations::Haptic(HapticTypes::LightImpact, false);
    Vibrations::Haptic(HapticTypes::Success, false);

    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].kind, Kind::Waveform);
    EXPECT_EQ(Played()[0].timingsMs, (std::vector<int64_t>{0, 20}));
    EXPECT_EQ(Played()[0].amplitudes, (std::vector<int32_t>{0, 40}));
    EXPECT_EQ(Played()[1].kind, Kind::Waveform);
    // Timings and amplitudes pair up by index: no initial wait, 20 ms at 40, a 20 ms pause, then
    // 80 ms at the full 255.
    EXPECT_EQ(Played()[1].timingsMs, (std::vector<int64_t>{0, 20, 20, 80}));
    EXPECT_EQ(Played()[1].amplitudes, (std::vector<int32_t>{0, 40, 0, 255}));
}

TEST_F(VibrationsTest, BelowApiLevel26OnlyTheLengthsPlayAtTheDevicesStrength) {
    UseDevice(25);
    Vibrations::Haptic(HapticTypes::Success, false);

    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].kind, Kind::Pattern);
    EXPECT_EQ(Played()[0].timingsMs, (std::vector<int64_t>{0, 20, 20, 80}));
    EXPECT_TRUE(Played()[0].amplitudes.empty());
}

TEST_F(VibrationsTest, TheOptionSilencesEveryCallAndTurningItOnPlaysTheTogglesTap) {
    m_Save->SetHapticActive(false);
    for (HapticTypes type : {HapticTypes::LightImpact, HapticTypes::Success, HapticTypes::HeavyImpact}) {
        Vibrations::Haptic(type, false);
        // The flag for a regular vibration takes another path to the device, and the option has to
        // silence that one too.
        Vibrations::Haptic(type, true);
    }
    EXPECT_TRUE(Played().empty());

    // The settings toggle: the option first, then the tap's feedback.
    m_Save->SetHapticActive(true);
    Vibrations::Haptic(HapticTypes::LightImpact, false);
    m_Save->SetHapticActive(false);
    Vibrations::Haptic(HapticTypes::LightImpact, false);
    // Of the two taps, only the one made after turning the option on may play; the one after
    // turning it off finds the option already cleared.
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].timingsMs, (std::vector<int64_t>{0, 20}));
}

TEST_F(VibrationsTest, RegularVibrateReplacesTheWaveformAndNoneOrUnknownTypesPlayNothing) {
    // With the flag set the type no longer matters, so even None gives the device's default buzz.
    Vibrations::Haptic(HapticTypes::None, true);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].kind, Kind::Default);

    m_Device->Clear();
    Vibrations::Haptic(HapticTypes::None, false);
    // Values outside the named types, above and below, must give no waveform instead of reading
    // past a table.
    Vibrations::Haptic(static_cast<HapticTypes>(8), false);
    Vibrations::Haptic(static_cast<HapticTypes>(-1), false);
    EXPECT_TRUE(Played().empty());
}

TEST_F(VibrationsTest, EveryTypeButNoneHasAWellFormedWaveform) {
    // The loop relies on None coming after the playable types; a type added behind it would not be
    // checked.
    for (int value = 0; value < static_cast<int>(HapticTypes::None); ++value) {
        const auto waveform = Vibrations::GetWaveform(static_cast<HapticTypes>(value));
        ASSERT_TRUE(waveform) << value;
        ASSERT_EQ(waveform->timingsMs.size(), waveform->amplitudes.size()) << value;
        // Starting with a pause, as both playing forms read it.
        EXPECT_EQ(waveform->amplitudes[0], 0) << value;
        for (size_t i = 0; i < waveform->amplitudes.size(); ++i) {
            EXPECT_GE(waveform->timingsMs[i], 0) << value;
            // Pauses and buzzes alternate, so odd segments have strength and even ones have none,
            // as in 0, 40, 0, 255.
            EXPECT_EQ(waveform->amplitudes[i] > 0, i % 2 == 1) << value << " segment " << i;
            EXPECT_LE(waveform->amplitudes[i], 255) << value;
        }
    }
}

TEST_F(VibrationsTest, WithoutASaveManagerNothingVibrates) {
    GetScene().Destroy(m_Save->GetSceneObject());
    // Destruction is deferred, and flushing it makes the manager disappear before the call. m_Save
    // dangles from here on.
    GetScene().FlushDestroyed();
    Vibrations::Haptic(HapticTypes::LightImpact, false);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
