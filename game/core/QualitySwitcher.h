// Picks the rendering quality profile from the device's system memory, once per run: the launch
// scene holds the one switcher, which survives every later scene load, sets the engine's quality
// level and is what the game camera's draw distance follows (Camera_QualitySwitcher). Graphics
// memory is only logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

enum class DeviceQuality : int32_t { HIGH_END = 0, MID_END = 1, LOW_END = 2, VERY_LOW_END = 3 };

// "HIGH_END" ... "VERY_LOW_END".
std::string_view DeviceQualityName(DeviceQuality quality);

class QualitySwitcher : public engine::Component {
    ENGINE_COMPONENT(QualitySwitcher)
public:
    void Reflect(engine::Reflector& r) override;
    // The thresholds must fall from high to low, or a profile could never be chosen.
    std::string CheckAuthored() const override;
    // Becomes the live switcher and chooses; a second one (the launch scene loaded again) goes.
    void Awake() override;
    void OnDestroy() override;

    // The live switcher, or nullptr.
    static QualitySwitcher* Instance();

    DeviceQuality GetDeviceQuality() const { return m_DeviceQuality; }
    // The profile for that much memory: more than a threshold reaches its profile, so a device of
    // exactly m_MidThreshold MB is LOW_END. Every size has one.
    DeviceQuality QualityFor(int32_t systemMemoryMB) const;

    // In MB.
    static constexpr engine::Range<int32_t> c_ThresholdRange{0, 1'000'000};
    int32_t m_HighThreshold = 6000;
    int32_t m_MidThreshold = 2500;
    int32_t m_LowThreshold = 1200;

private:
    void Choose();

    DeviceQuality m_DeviceQuality = DeviceQuality::HIGH_END;
};

}  // namespace game
