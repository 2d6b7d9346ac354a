/*
 * Sets the far clip plane of the camera on the same object once, at Start, from the device quality
 * the QualitySwitcher reports. GetFarDistance does the mapping and touches nothing else, so it can
 * be asked about any quality.
 */
#include "game/interface/Camera_QualitySwitcher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

void Camera_QualitySwitcher::Reflect(engine::Reflector& r) {
    // All four distances share one range, which keeps an authored value between 2 and 100000.
    r.Field("m_HighFarDistance", m_HighFarDistance, c_FarDistanceRange);
    r.Field("m_MidFarDistance", m_MidFarDistance, c_FarDistanceRange);
    r.Field("m_LowFarDistance", m_LowFarDistance, c_FarDistanceRange);
    r.Field("m_VeryLowFarDistance", m_VeryLowFarDistance, c_FarDistanceRange);
}

int32_t Camera_QualitySwitcher::GetFarDistance(DeviceQuality quality) const {
    // With the default distances, MID_END gives 250 and VERY_LOW_END gives 50. There is no default
    // case, so a compiler can warn when a new quality is left out.
    switch (quality) {
        case DeviceQuality::HIGH_END:
            return m_HighFarDistance;
        case DeviceQuality::MID_END:
            return m_MidFarDistance;
        case DeviceQuality::LOW_END:
            return m_LowFarDistance;
        case DeviceQuality::VERY_LOW_END:
            return m_VeryLowFarDistance;
    }
    // Reached only by a value outside the four named qualities, which gets the longest default
    // distance, 500, unless authored otherwise.
    return m_HighFarDistance;
}

void Camera_QualitySwitcher::Start() {
    const QualitySwitcher* switcher = QualitySwitcher::Instance();
    engine::Camera* camera = GetSceneObject().GetComponent<engine::Camera>();
    // A scene started without the launch scene (a tool's, a test's) keeps its authored distance.
    if (!switcher || !camera) {
        engine::Log::Warning(std::string("[QUALITY SWITCHER] No ") + (switcher ? "camera" : "quality switcher") +
                             "; the far clip plane stays as authored");
        return;
    }
    const DeviceQuality quality = switcher->GetDeviceQuality();
    const int32_t distance = GetFarDistance(quality);
    camera->SetFarClip(static_cast<float>(distance));
    engine::Log::Info("[QUALITY SWITCHER] Set far clip plane to " + std::to_string(distance) +
                      " according to quality : " + std::string(DeviceQualityName(quality)));
}

}  // namespace game
