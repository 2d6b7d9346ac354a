/*
 * Finds a text by walking the authored records in order, passing over references that resolve to
 * nothing.
 */
#include "game/interface/ScriptTypeManager.h"

namespace game {

std::string ScriptTypeManager::GetTextByID(int id) const {
    for (const engine::RecordRef<ScriptTypeData>& data : m_TypeDatas) {
        if (data.Get() && data.Get()->m_ID == id) return data.Get()->m_Text;
    }
    return {};
}

}  // namespace game
