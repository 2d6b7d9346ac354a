// Removes a short-lived object (a one-off effect) once it has lived m_Delay seconds of scaled game time.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SelfDestroy : public engine::Component {
    ENGINE_COMPONENT(SelfDestroy)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_Delay", m_Delay); }

    void Awake() override;
    void Update() override;

private:
    float m_Delay = 1.0f;  // seconds
    double m_Time = 0.0;   // scaled time at creation
};

}  // namespace game
