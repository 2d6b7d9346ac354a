// The game camera's draw distance, from the quality profile the launch chose (QualitySwitcher): a
// device with less memory draws less far. Sits beside the engine camera it sets, before its first
// frame.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/QualitySwitcher.h"

namespace game {

class Camera_QualitySwitcher : public engine::Component {
    ENGINE_COMPONENT(Camera_QualitySwitcher)
public:
    void Reflect(engine::Reflector& r) override;
    void Start() override;

    int32_t GetFarDistance(DeviceQuality quality) const;

    // Past the near clip, and within what a depth buffer can tell apart.
    static constexpr engine::Range<int32_t> c_FarDistanceRange{2, 100000};

    int32_t m_HighFarDistance = 500;
    int32_t m_MidFarDistance = 250;
    int32_t m_LowFarDistance = 100;
    int32_t m_VeryLowFarDistance = 50;
};

}  // namespace game
