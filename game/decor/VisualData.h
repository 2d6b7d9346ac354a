// One stand-alone piece of decor of a prestige level: a record in the resource folder
// "Visuals/Prestige_<level + 1>/Visuals", keyed by name, whose template a VisualLoader placed in the
// scene spawns. The same loader thus shows each prestige level's own version of it.
//
//     {"type": "VisualData", "m_Key": "Entrance_Sign", "m_Visual": {"template": "templates/visuals/..."}}
#pragma once

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/data/Record.h"

namespace game {

class VisualData : public engine::Record {
    ENGINE_RECORD(VisualData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Key", m_Key);
        r.Field("m_Visual", m_Visual);
    }

    void Validate(std::string_view file) const override;

    std::string m_Key;
    engine::Ref<engine::SceneObject> m_Visual;  // a template
};

}  // namespace game
