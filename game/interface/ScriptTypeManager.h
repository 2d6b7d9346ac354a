// The texts the presentation labels (ScriptType) type, found by id.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Record.h"
#include "game/core/SingletonMB.h"
#include "game/interface/ScriptTypeData.h"

namespace game {

class ScriptTypeManager : public SingletonMB<ScriptTypeManager> {
    ENGINE_COMPONENT(ScriptTypeManager)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_TypeDatas", m_TypeDatas); }

    // The text of the first record with that id; empty (nothing to type) when none has it.
    std::string GetTextByID(int id) const;

private:
    std::vector<engine::RecordRef<ScriptTypeData>> m_TypeDatas;
};

}  // namespace game
