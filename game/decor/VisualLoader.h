// A place in the scene for a stand-alone piece of decor whose look depends on the prestige level
// (the entrance sign, a poster wall): when created it spawns, as its child, the current level's
// template under its key (VisualManager::GetVisual), if that level has one.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class VisualLoader : public engine::Component {
    ENGINE_COMPONENT(VisualLoader)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_Key", m_Key); }

    void Awake() override;

    const std::string& GetKey() const { return m_Key; }

private:
    std::string m_Key;
};

}  // namespace game
