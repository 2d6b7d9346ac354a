/*
 * Compares system memory with three authored thresholds and passes the matching profile to the
 * engine's quality settings. Awake registers the first switcher, marks its object to survive scene
 * loads and calls Choose; a later copy destroys its own object before it can choose.
 */
#include "game/core/QualitySwitcher.h"

#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"

namespace game {

namespace {

engine::Ref<QualitySwitcher>& Live() {
    static engine::Ref<QualitySwitcher> live;
    return live;
}

}  // namespace

std::string_view DeviceQualityName(DeviceQuality quality) {
    switch (quality) {
        case DeviceQuality::HIGH_END:
            return "HIGH_END";
        case DeviceQuality::MID_END:
            return "MID_END";
        case DeviceQuality::LOW_END:
            return "LOW_END";
        case DeviceQuality::VERY_LOW_END:
            return "VERY_LOW_END";
    }
    // Reached only by a value cast from outside the enum.
    return "UNKNOWN";
}

void QualitySwitcher::Reflect(engine::Reflector& r) {
    r.Field("m_HighThreshold", m_HighThreshold, c_ThresholdRange);
    r.Field("m_MidThreshold", m_MidThreshold, c_ThresholdRange);
    r.Field("m_LowThreshold", m_LowThreshold, c_ThresholdRange);
}

std::string QualitySwitcher::CheckAuthored() const {
    // Equal neighbours pass; only a rise gives a message, which lists the three values.
    if (m_HighThreshold >= m_MidThreshold && m_MidThreshold >= m_LowThreshold) return {};
    return "the thresholds must not rise from m_HighThreshold to m_MidThreshold to m_LowThreshold (" +
           std::to_string(m_HighThreshold) + ", " + std::to_string(m_MidThreshold) + ", " +
           std::to_string(m_LowThreshold) + ")";
}

QualitySwitcher* QualitySwitcher::Instance() {
    return Live().Get();
}

void QualitySwitcher::Awake() {
    if (QualitySwitcher* live = Instance(); live && live != this) {
        GetScene()->Destroy(GetSceneObject());
        return;
    }
    Live() = this;
    GetScene()->MarkSurvivesLoad(GetSceneObject());
    Choose();
}

void QualitySwitcher::OnDestroy() {
    // A rejected copy is not the live one, so its destruction leaves the registration alone.
    if (Instance() == this) Live() = nullptr;
}

DeviceQuality QualitySwitcher::QualityFor(int32_t systemMemoryMB) const {
    // The tests run from the highest threshold down, and each must be strictly exceeded. With the
    // defaults, 6001 MB is HIGH_END, 6000 MB is MID_END and 1200 MB is VERY_LOW_END.
    if (systemMemoryMB > m_HighThreshold) return DeviceQuality::HIGH_END;
    if (systemMemoryMB > m_MidThreshold) return DeviceQuality::MID_END;
    if (systemMemoryMB > m_LowThreshold) return DeviceQuality::LOW_END;
    return DeviceQuality::VERY_LOW_END;
}

void QualitySwitcher::Choose() {
    const int ram = engine::DeviceInfo::GetSystemMemoryMB();
    const int gpu = engine::DeviceInfo::GetGraphicsMemoryMB();
    engine::Log::Info("[QualitySwitcher] Available RAM " + std::to_string(ram) + " Mbs");
    engine::Log::Info("[QualitySwitcher] Available GPU " + std::to_string(gpu) + " Mbs");
    m_DeviceQuality = QualityFor(ram);
    engine::Log::Info("Quality switched to " + std::string(DeviceQualityName(m_DeviceQuality)) + " profile");
    // The enum's number is the engine's level, so reordering DeviceQuality would change which
    // level each profile sets.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(m_DeviceQuality));
}

}  // namespace game
