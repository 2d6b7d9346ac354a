// One text a presentation label types out (ScriptType), authored in data/records/script_types/ and
// listed by the scene's ScriptTypeManager.
#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Record.h"

namespace game {

class ScriptTypeData : public engine::Record {
    ENGINE_RECORD(ScriptTypeData)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_ID", m_ID, engine::Range<int32_t>{0, 1'000'000});
        r.Field("m_Text", m_Text);
    }

    int32_t m_ID = 0;
    std::string m_Text;
};

}  // namespace game
